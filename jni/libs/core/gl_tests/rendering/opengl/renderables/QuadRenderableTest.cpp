/*
 * Checks how quads are placed, sorted and blended, and how long their GL objects live. Most tests
 * add quads to the stage, draw and read pixels, choosing depths, passes and opacities so that a
 * wrong order gives another colour. The rest follow the shared vertex buffer and the textures
 * across contexts, surfaces and threads, where deletion waits for the context's pending tasks.
 */
#include <thread>

#include "core/rendering/opengl/renderables/UnitQuad.h"
#include "core/rendering/renderable/ThrobberRenderable.h"
#include "core/scenegraph/RenderQueue.h"
#include "rendering/StageTest.h"

namespace core::rendering::opengl::renderables {
namespace {

using QuadTest = StageTest;

TEST_F(QuadTest, ShowsItsTextureUprightAtItsSize) {
  const auto picture = quad(textured(fourColors()));
  add(picture);
  draw();
  expectFourColors(canvas->surface);

  picture->setSize(2, 1);
  draw();
  // A height of 1 covers the middle half of the view, rows 2 to 5 of 8.
  EXPECT_THAT(pixel(0, 1), IsRgb(0, 0, 0));
  EXPECT_THAT(pixel(0, 2), IsRgb(255, 0, 0));
  EXPECT_EQ(boxOf(*picture), (scenegraph::AABB{{-1, -0.5f, 0}, {1, 0.5f, 0}}));
}

TEST_F(QuadTest, BillboardFacesTheViewerAtTwiceItsSize) {
  model::MaterialBase material = textured(fourColors());
  material.billboard_ = true;
  // Two radians turn the quad past edge-on. Drawn as a billboard it ignores that, and its size of
  // 1 fills the view of 2.
  add(quad(material, 1, 1), rotationMatrix(Axis::Y, 2));
  draw();
  expectFourColors(canvas->surface);
}

TEST_F(QuadTest, TransparentOnesBlendFromFarToNear) {
  const scenegraph::Modifiers half{make_shared<OpacityModifier>(0.5f)};
  // Added neither from far to near nor the reverse. Blue is painted first and halved three times,
  // to 32; green is halved twice, to 64, and red once, to 128.
  add(quad(colored(colors::green)), atDepth(-2), half);
  add(quad(colored(colors::red)), atDepth(-1), half);
  add(quad(colored(colors::blue)), atDepth(-3), half);
  draw();
  EXPECT_THAT(center(), IsRgb(128, 64, 32));
}

TEST_F(QuadTest, DepthGroupsSortByGroupThenOwnOffsetAndTheMaskDecidesOnDepth) {
  const auto addLayer = [&](const util::Color& color, int group, float z) {
    // Without depth writes, whatever is painted last wins, so the colour tells the sorting order.
    add(quad(colored(color)), atDepth(z),
        {make_shared<DepthGroupModifier>(group), make_shared<DepthMaskModifier>(false)});
  };
  addLayer(colors::red, 5, 0.5f);
  addLayer(colors::green, 5, 0.25f);
  // Nearest of the three but in the lower group, so it is painted first and covered. Within group
  // 5, red at 0.5 comes after green at 0.25.
  addLayer(colors::blue, 4, 0.9f);
  draw();
  EXPECT_THAT(center(), IsRgb(255, 0, 0));
  addLayer(colors::cyan, -1, 0);
  draw();
  EXPECT_THAT(center(), IsRgb(0, 255, 255)) << "a negative group is last";
}

TEST_F(QuadTest, TransparentOneWritesDepthOnlyWhenAsked) {
  // Pass 250 puts the glass before the opaque quad behind it. Without depth writes blue then
  // paints over the glass; with them it is rejected, and red blended with black remains.
  const auto early = make_shared<RenderPassModifier>(250);
  const auto glass = add(quad(colored({1, 0, 0, 0.5f})), atDepth(1), {early});
  add(quad(colored(colors::blue)));
  draw();
  EXPECT_THAT(center(), IsRgb(0, 0, 255));
  glass->setModifiers({early, make_shared<DepthMaskModifier>(true)});
  draw();
  EXPECT_THAT(center(), IsRgb(128, 0, 0));
}

TEST_F(QuadTest, TellsItsTextureThatItIsOnScreen) {
  struct Watched : Texture {
    void queueVisibilityObservers(VisibilityQueue&,
                                  const std::shared_ptr<scenegraph::FrameItem>&) override {
      ++frames;
    }
    int frames = 0;
  };
  const auto texture = make_shared<Watched>();
  model::MaterialBase material;
  material.texture_ = texture;
  add(quad(material));
  // Shares the texture but lies outside the view, so it must not add a call.
  add(quad(material), translationMatrix(5, 0, 0));
  draw();
  EXPECT_EQ(texture->frames, 1);
}

TEST_F(QuadTest, OneBufferServesAShareGroupUntilItsLastUserGoes) {
  auto first = unitQuadBuffer();
  EXPECT_EQ(unitQuadBuffer(), first);
  const GLuint name = first->name();
  // This was the last reference: the buffer is deleted at once, as the context is current here.
  first.reset();
  EXPECT_FALSE(glIsBuffer(name));

  first = unitQuadBuffer();
  std::thread([&] {
    // A canvas of its own makes another context current on this thread. The first buffer is still
    // alive, yet must not be handed out here.
    const testkit::GLCanvas other;
    EXPECT_NE(unitQuadBuffer(), first);
  }).join();
}

TEST_F(QuadTest, ComesBackOnANewSurfaceWithoutAResetAndHarmsNoOther) {
  const auto survivor = quad(textured(fourColors()));
  auto doomed = quad(textured(fourColors()));
  const auto node = add(doomed);
  add(survivor);
  draw();
  node->removeFromParent();
  // Leaves the local pointer as the way to end this quad after the surface has changed.
  node->setRenderable(nullptr);
  renderer.onSurfaceDestroyed();
  recreateSurface();
  renderer.onSurfaceCreated();

  draw();
  doomed.reset();  // Its old names are now the survivor's.
  // Would carry out any deletion the old quad had queued. The next frame then shows whether the
  // survivor's texture is still intact.
  context()->runPendingTasks();
  draw();
  expectFourColors(canvas->surface);
}

TEST_F(QuadTest, DeletedOnAnotherThreadItLeavesItsTextureToTheTasks) {
  auto picture = quad(textured(fourColors()));
  const auto node = add(picture);
  draw();
  const auto name = static_cast<GLuint>(testkit::glInteger(GL_TEXTURE_BINDING_2D));
  node->setRenderable(nullptr);
  // Draws a scene without the quad first, so that the reference dropped on the other thread is not
  // one a frame still needs.
  draw();
  std::thread([&] { picture.reset(); }).join();
  EXPECT_TRUE(glIsTexture(name));
  context()->runPendingTasks();
  EXPECT_FALSE(glIsTexture(name));
}

TEST_F(QuadTest, WaitsForAContextAndDrawsNothingWithoutShaders) {
  const auto picture = quad(colored(colors::red));
  RenderQueue queue;
  // No context is current on this thread, so the quad must neither enter the queue nor touch GL.
  std::thread([&] {
    picture->queueForRendering(queue, make_shared<scenegraph::FrameItem>());
    picture->render({}, {});
  }).join();
  EXPECT_TRUE(queue.entries.empty());

  add(picture);
  // Lies in front but has no shader manager; the red quad behind it must show through.
  add(make_shared<QuadRenderable>(2, 2, make_shared<model::MaterialBase>(), nullptr), atDepth(1));
  draw();
  EXPECT_THAT(center(), IsRgb(255, 0, 0));
}

TEST_F(QuadTest, ThrobberScalesItAndTurnsItClockwiseInTwoSeconds) {
  using namespace std::chrono_literals;
  // An even number of seconds, so the turn starts at angle 0. A float of seconds this large would
  // move in steps of 128.
  auto now = std::chrono::system_clock::time_point(1'700'000'000s);
  const auto throbber = make_shared<renderable::ThrobberRenderable>(quad(textured(fourColors())),
                                                                    0.5f, [&] { return now; });
  add(throbber);
  // Half size covers pixels 2 to 5. Every 500 ms is a quarter turn, which carries the red corner
  // clockwise until it is back after four.
  for (const auto& [x, y] : {std::pair(2, 2), {5, 2}, {5, 5}, {2, 5}, {2, 2}}) {
    draw();
    EXPECT_THAT(pixel(x, y), IsRgb(255, 0, 0)) << x << ", " << y;
    EXPECT_THAT(pixel(1, 1), IsRgb(0, 0, 0));
    now += 500ms;
  }
  // The box stays that of the unscaled quad.
  EXPECT_EQ(boxOf(*throbber).size(), Eigen::Vector3f(2, 2, 0));
}

}  // namespace
}  // namespace core::rendering::opengl::renderables
