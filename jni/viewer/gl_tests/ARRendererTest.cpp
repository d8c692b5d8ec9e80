/*
 * Draws with an ARRenderer into an offscreen surface and checks the pixels read back, while a
 * camera thread feeds frames of known greys. A case opens a surface, draws, feeds a frame, selects
 * it by timestamp and draws again; the order matters, since a frame fed before the first complete
 * draw cannot be selected. Surface, camera thread and renderer are shared through the fixture,
 * whose helpers replace the surface or the renderer midway.
 */
#include <future>

#include "camera/CameraThread.h"
#include "camera/LiveNames.h"
#include "core/rendering/opengl/renderables/QuadRenderable.h"
#include "core/scenegraph/drivers/ConstantDriver.h"
#include "host/LogHistory.h"
#include "ostrium/geom/Transform.h"
#include "testkit/GLTest.h"
#include "testkit/Matchers.h"
#include "viewer/ARRenderer.h"

namespace {

using camera::plainFrame;
using core::scenegraph::Node;
using testkit::IsRgb;

constexpr core::util::Color kRed{1, 0, 0, 1};
constexpr core::util::Color kGreen{0, 1, 0, 1};
constexpr core::util::Color kBlue{0, 0, 1, 1};

testing::Matcher<host::Rgba> IsGrey(int grey) {
  return IsRgb(grey, grey, grey);
}

/// The test's own thread is the render thread.
class ARRendererTest : public testing::Test {
 protected:
  ARRendererTest() { surface->makeCurrent(); }

  // Needs a renderer in place, so a case that resets it must make another. The error check comes
  // last to take in what the release of the surface does as well.
  void TearDown() override {
    renderer->onSurfaceDestroyed();
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
  }

  // Replaces the renderer along with its scene, so squares have to be added after this call.
  void useNoCamera() { renderer.emplace(nullptr); }

  void openSurface(int width = 16, int height = 12) {
    // The old surface must still be current here, for the renderer to let go of its GL objects in
    // the context that made them.
    renderer->onSurfaceDestroyed();
    host::GLSurface::releaseCurrent();
    // The new surface is built from the old one, which the assignment destroys only afterwards.
    surface = std::make_unique<host::GLSurface>(width, height, surface.get());
    surface->makeCurrent();
    renderer->onSurfaceCreated();
    renderer->onSurfaceChanged(width, height);
  }

  void showGrey(int grey) {
    camera.start(16, 12);
    openSurface();
    // Without this draw the frame fed next could not be selected.
    draw();
    camera.feed(1, plainFrame(16, 12, grey));
    ASSERT_EQ(renderer->selectCameraFrame(1), 1u);
  }

  /// Returns the pixel in the middle.
  host::Rgba draw(std::uint64_t timestamp = 1) {
    renderer->onDrawFrame(timestamp);
    return surface->pixel(surface->width() / 2, surface->height() / 2);
  }

  std::shared_ptr<Node> addSquare(const std::shared_ptr<Node>& parent, core::util::Color color,
                                  float side, const Eigen::Vector3f& place) {
    const auto material = std::make_shared<core::model::MaterialBase>();
    material->diffuse_ = color;
    material->doubleSided_ = true;
    auto node = std::make_shared<Node>();
    node->setDrivers({std::make_shared<core::scenegraph::drivers::ConstantDriver>(
        zembrit::geom::translationMatrix(place.x(), place.y(), place.z()))});
    node->setRenderable(std::make_shared<core::rendering::opengl::renderables::QuadRenderable>(
        side, side, material, renderer->genericShaderManager()));
    renderer->sceneGraph()->addNode(parent, node);
    return node;
  }

  /// The centre of mass of the red channel, in pixels from the top left corner.
  Eigen::Vector2f centreOfRed() const {
    const std::vector<host::Rgba> pixels = surface->readPixels();
    Eigen::Vector3d sum = Eigen::Vector3d::Zero();
    for (int y = 0; y < surface->height(); ++y) {
      for (int x = 0; x < surface->width(); ++x) {
        const int red = pixels[y * surface->width() + x][0];
        // Weights the pixel's centre by its red and gathers the total weight in z. A lone pixel at
        // (372, 201) gives (372.5, 201.5). The threshold keeps faint noise from pulling the
        // centre; with no pixel above it, the division below is 0 / 0 and yields NaN.
        if (red > 10) sum += red * Eigen::Vector3d(x + 0.5, y + 0.5, 1);
      }
    }
    return (sum.head<2>() / sum.z()).cast<float>();
  }

  // The order of these three counts: the camera thread is built on the surface and the renderer on
  // the camera's manager, and they are destroyed in reverse.
  std::unique_ptr<host::GLSurface> surface = std::make_unique<host::GLSurface>(16, 12);
  camera::CameraThread camera{*surface};
  std::optional<ARRenderer> renderer{camera.manager};
};

// Writes a node as its label and, in brackets, its children in order. A node without a label shows
// as bare brackets, as the two directly under "screen" do.
std::string outline(const Node& node) {
  std::string text = node.label() + "(";
  for (const auto& child : node.children()) text += outline(*child);
  return text + ")";
}

TEST_F(ARRendererTest, OnlyWithACameraDoesTheTreeHaveACameraImage) {
  EXPECT_EQ(outline(*renderer->sceneGraph()->root()),
            "(world()detach()screen((camera-image())(ui()))camera())");
  useNoCamera();
  EXPECT_EQ(outline(*renderer->sceneGraph()->root()), "(world()detach()screen((ui()))camera())");
}

TEST_F(ARRendererTest, FramesAreSkippedUntilThereIsASurfaceASizeAndACamera) {
  // Red is what a skipped frame leaves standing. The clear colour is then set to black, so that a
  // frame really drawn shows up as black.
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 1);
  EXPECT_THAT(draw(), IsRgb(255, 0, 0));
  EXPECT_EQ(renderer->selectCameraFrame(1), 0u);
  renderer->setProcessingCamera(true, true);

  renderer->onSurfaceCreated();
  renderer->onSurfaceChanged(16, 12);
  zembrit::setLogLevel(5);
  EXPECT_THAT(draw(), IsRgb(255, 0, 0));
  zembrit::setLogLevel(0);
  EXPECT_THAT(host::takeLogLines(),
              testing::Contains("D/Ostrium: onDrawFrame: camera not ready, skipping frame"));

  camera.start(16, 12);
  // The camera runs by now, and a width of 0 alone must hold the drawing back.
  renderer->onSurfaceChanged(0, 12);
  EXPECT_THAT(draw(), IsRgb(255, 0, 0));
  camera.feed(1, plainFrame(16, 12, 50));

  renderer->onSurfaceChanged(16, 12);
  EXPECT_THAT(draw(), IsGrey(0));
  camera.feed(2, plainFrame(16, 12, 90));
  // Frame 1 came before the first complete draw and is lost; frame 2 came after it.
  EXPECT_EQ(renderer->selectCameraFrame(1), 0u);
  EXPECT_EQ(renderer->selectCameraFrame(2), 2u);
  EXPECT_THAT(draw(), IsGrey(90));
}

// With a focal length of 571.26 pixels, (0.05, 0.03, -0.5) lies at (377.1, 205.7) of the frame.
TEST_F(ARRendererTest, ContentCoversTheSpotOfThePictureThatItStandsFor) {
  camera.start(640, 480);
  camera::Nv21 frame = plainFrame(640, 480, 0);
  // Whitens the luma of columns 372 to 381 and rows 201 to 210, a patch centred on (377, 206),
  // within a pixel of the spot.
  for (int y = 201; y < 211; ++y) std::fill_n(&frame[y * 640 + 372], 10, 255);
  // The picture is scaled to cover the surface and cropped evenly. For 800 x 400 the scale is
  // 1.25: x = 377.1 * 1.25 = 471.4, and y = 205.7 * 1.25 = 257.1, less the 100 rows cut off at the
  // top, is 157.1. A portrait surface turns the picture first: at 480 x 640, x = 480 - 205.7 =
  // 274.3 and y = 377.1.
  const std::pair<view::Size, Eigen::Vector2f> cases[] = {
      {{640, 480}, {377.1f, 205.7f}}, {{480, 640}, {274.3f, 377.1f}},
      {{800, 400}, {471.4f, 157.1f}}, {{400, 800}, {242.9f, 471.4f}},
      {{480, 480}, {297.1f, 205.7f}}, {{480, 560}, {274.3f, 337.1f}}};
  for (const auto& [size, spot] : cases) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    openSurface(size.width, size.height);
    // Uses up the first frame, whose near plane at 10 would cut off content half a unit away.
    draw();
    const Eigen::Vector3f place = size.isPortrait() ? Eigen::Vector3f(0.03f, -0.05f, -0.5f)
                                                    : Eigen::Vector3f(0.05f, 0.03f, -0.5f);
    const auto content = addSquare(renderer->worldNode(), kRed, 0.02f, place);
    draw();
    EXPECT_THAT(centreOfRed(), testkit::MatrixNear(spot, 1));

    // The square has to go, so that the red measured next comes from the picture alone.
    content->removeFromParent();
    camera.feed(1, frame);
    renderer->selectCameraFrame(1);
    draw();
    EXPECT_THAT(centreOfRed(), testkit::MatrixNear(spot, 1));
  }
}

TEST_F(ARRendererTest, TheSelectedFrameIsShownAfterEveryKindOfRestart) {
  const auto switchOffAndOn = [&] {
    renderer->setCameraEnabled(false);
    EXPECT_THAT(draw(), IsGrey(0));
    renderer->setCameraEnabled(true);
  };
  const std::function<void()> restarts[] = {[&] { openSurface(); }, [&] { openSurface(12, 16); },
                                            switchOffAndOn,
                                            [&] {
                                              camera.stop();
                                              camera.start(16, 12);
                                              switchOffAndOn();
                                            }};
  camera.start(16, 12);
  int grey = 10;
  for (const auto& restart : restarts) {
    restart();
    draw();
    // Whatever was fed before the restart must be gone, even for the latest timestamp.
    EXPECT_EQ(renderer->selectCameraFrame(9999), 0u);
    for (const int timestamp : {100, 200, 300})
      camera.feed(timestamp, plainFrame(16, 12, grey += 15));
    // Picks the newest frame not later than 250. In the first round the greys are 25, 40 and 55,
    // so frame 200 shows 40, which is grey - 15.
    EXPECT_EQ(renderer->selectCameraFrame(250), 200u);
    EXPECT_THAT(draw(), IsGrey(grey - 15));
    // Enough white frames to push the older ones out. The selection of 50 then finds nothing, and
    // the frame on show must survive both.
    for (int i = 0; i < 25; ++i) camera.feed(400 + i, plainFrame(16, 12, 255));
    EXPECT_EQ(renderer->selectCameraFrame(50), 0u);
    EXPECT_THAT(draw(), IsGrey(grey - 15));
  }
}

TEST_F(ARRendererTest, DetachedContentCoversTheWorldAndTheUiCoversBoth) {
  camera.start(16, 12);
  for (const bool withCamera : {true, false}) {
    renderer->onSurfaceDestroyed();
    if (!withCamera) useNoCamera();
    openSurface();
    addSquare(renderer->worldNode(), kRed, 9, {0, 0, -0.5f});
    // The first frame's near plane is at 10.
    EXPECT_THAT(draw(), IsGrey(0));
    EXPECT_THAT(draw(), IsRgb(255, 0, 0));
    addSquare(renderer->detachNode(), kGreen, 9, {0, 0, 0});
    // A side of 4 around (14, 2) covers x from 12 to 16 and y from 0 to 4. Pixel (12, 3) is thus
    // just inside, and (11, 3) and (12, 4) are just outside.
    addSquare(renderer->uiNode(), kBlue, 4, {14, 2, -0.999f});
    EXPECT_THAT(draw(), IsRgb(0, 255, 0));
    EXPECT_THAT(surface->pixel(12, 3), IsRgb(0, 0, 255));
    EXPECT_THAT(surface->pixel(11, 3), IsRgb(0, 255, 0));
    EXPECT_THAT(surface->pixel(12, 4), IsRgb(0, 255, 0));
  }
}

TEST_F(ARRendererTest, ThePlanesFollowTheContentButNotWhileTheCameraIsOff) {
  showGrey(0);
  addSquare(renderer->worldNode(), kRed, 1000, {0, 0, -300});
  const auto depthTerm = [&] { return renderer->camera()->projection()(2, 2); };
  renderer->setNearAndFarPlane(1, 3);
  // The term is -(far + near) / (far - near), here -(3 + 1) / (3 - 1) = -2.
  EXPECT_FLOAT_EQ(depthTerm(), -2);
  // The square at 300 lies beyond the far plane of 3 and is missing from this frame, but the draw
  // moves the planes to 100 and 800, so the next one shows it.
  EXPECT_THAT(draw(), IsGrey(0));
  EXPECT_FLOAT_EQ(depthTerm(), -(800.0f + 100) / (800 - 100));
  EXPECT_THAT(draw(), IsRgb(255, 0, 0));

  const Eigen::Matrix4f frozen = renderer->camera()->projection();
  renderer->setCameraEnabled(false);
  // With the camera off, neither new planes nor a new size may change the projection.
  renderer->setNearAndFarPlane(1, 3);
  renderer->onSurfaceChanged(12, 12);
  EXPECT_THAT(draw(), IsRgb(255, 0, 0));
  EXPECT_EQ(renderer->camera()->projection(), frozen);
}

TEST_F(ARRendererTest, WithTheCameraOffFromTheStartNothingWaitsForIt) {
  renderer->setCameraEnabled(false);
  openSurface();
  addSquare(renderer->worldNode(), kRed, 1000, {0, 0, -300});
  // The very first draw shows the square: no camera was started, and 300 lies beyond the first
  // near plane.
  EXPECT_THAT(draw(), IsRgb(255, 0, 0));
}

TEST_F(ARRendererTest, ContentIsDrawnAgainOnANewSurfaceWhetherOrNotTheOldOneSaidGoodbye) {
  useNoCamera();
  addSquare(renderer->worldNode(), kRed, 1000, {0, 0, -300});
  // The false stands for a surface that vanishes unannounced, where onSurfaceCreated alone must
  // bring the content back. The true after it checks that an orderly change still works from
  // there.
  for (const bool goodbye : {true, true, false, true}) {
    if (goodbye) renderer->onSurfaceDestroyed();
    surface = std::make_unique<host::GLSurface>(16, 12);
    surface->makeCurrent();
    renderer->onSurfaceCreated();
    renderer->onSurfaceChanged(16, 12);
    EXPECT_THAT(draw(), IsRgb(255, 0, 0));
  }
}

// GL deletes a program that is in use only once another one is: the renderer leaves none in use,
// so that nothing of its stays in a context that lives on.
TEST_F(ARRendererTest, NoProgramStaysInUseOnceTheSurfaceIsDestroyedOrTheRendererClosed) {
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "surface destroyed");
    useNoCamera();
    addSquare(renderer->worldNode(), kRed, 1000, {0, 0, -300});
    openSurface();
    EXPECT_THAT(draw(), IsRgb(255, 0, 0));
    if (closed) {
      renderer.reset();
    } else {
      renderer->onSurfaceDestroyed();
    }
    // Starts at -1, so that a query that writes nothing cannot pass for 0.
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
    EXPECT_EQ(camera::countLiveNames().programs, 0);
  }
  // The last round left no renderer, and TearDown calls one.
  useNoCamera();
}

TEST_F(ARRendererTest, BrightnessFadesThePictureFromTheNextFrameOn) {
  showGrey(200);
  renderer->setCameraBrightness(0, 1'000'000, 500'000);
  // The fade is timed from this draw on: a wait of 500'000, then 1'000'000 to get down to 0. At
  // 7'750'000 a quarter of it is over, which leaves 200 * 0.75 = 150.
  EXPECT_THAT(draw(7'000'000), IsGrey(200));
  EXPECT_THAT(draw(7'500'000), IsGrey(200));
  EXPECT_THAT(draw(7'750'000), IsGrey(150));
  renderer->setCameraBrightness(0.5f, 0, 0);
  EXPECT_THAT(draw(7'750'001), IsGrey(100));
}

TEST_F(ARRendererTest, TheProcessingFlagsChooseTheEffectForThisSurface) {
  using Background = core::rendering::opengl::renderables::CameraRenderableBase;
  using Mode = Background::EffectMode;
  const auto mode = [&] {
    // The camera image sits in the first, unlabelled child of the screen node.
    const auto image = renderer->screenNode()->children()[0]->children()[0];
    return dynamic_cast<Background&>(*image->renderable()).effectMode();
  };
  openSurface();
  for (const auto& [processing, lite, expected] : {std::tuple(true, false, Mode::TrackingPlasma),
                                                   {false, true, Mode::None},
                                                   {true, true, Mode::TrackingLite}}) {
    renderer->setProcessingCamera(processing, lite);
    EXPECT_EQ(mode(), expected);
  }
  // A new surface drops the effect chosen for the last one.
  openSurface();
  EXPECT_EQ(mode(), Mode::None);
}

TEST_F(ARRendererTest, EveryFrameShowsWhatWasSelectedWhileCameraAndSettersRunFreely) {
  camera.start(16, 12);
  openSurface();
  std::atomic<bool> done = false;
  auto feeder = std::async(std::launch::async, [&] {
    // The grey encodes the timestamp, so that a picture tells which frame it came from: frame 27
    // is 10 * (27 % 25) = 20.
    for (int i = 1; !done; ++i) camera.feed(i, plainFrame(16, 12, 10 * (i % 25)));
  });
  auto setter = std::async(std::launch::async, [&] {
    while (!done) {
      // These calls race with the drawing, yet their values leave the picture's greys as fed.
      renderer->setNearAndFarPlane(1, 2);
      renderer->setNearAndFarPlaneRange(1, 2);
      renderer->setCameraEnabled(true);
      renderer->setCameraBrightness(1, 0, 0);
      renderer->setProcessingCamera(false, false);
      renderer->pickFocused();
      std::this_thread::yield();
    }
  });
  for (int shown = 0; shown < 200;) {
    const std::uint64_t selected = renderer->selectCameraFrame(UINT64_MAX);
    const host::Rgba middle = draw();
    // Nothing was selected, so there is no timestamp to check the pixel against, and the round
    // does not count.
    if (selected == 0) continue;
    EXPECT_THAT(middle, IsGrey(static_cast<int>(10 * (selected % 25))));
    // After every 40 frames shown, the camera goes off and on, so that selecting has to recover in
    // the midst of the feeding.
    if (++shown % 40 != 0) continue;
    renderer->setCameraEnabled(false);
    renderer->setCameraEnabled(true);
  }
  done = true;
  // get() waits for the thread and rethrows what it threw.
  feeder.get();
  setter.get();
}

}  // namespace
