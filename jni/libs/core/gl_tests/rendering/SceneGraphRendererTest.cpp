/*
 * Drives the scene graph renderer frame by frame on a tiny surface and checks what it draws,
 * culls, reports and picks. Each test places nodes in the stage's graph, calls draw(), and then
 * reads pixels or asks the renderer. Picking and the depth range answer from the frame drawn last,
 * so a draw has to come first. Losing the surface empties the picks, halts animation and tells
 * watching nodes that they are hidden.
 */
#include "core/scenegraph/modifiers/SimpleAnimatableModifier.h"
#include "rendering/StageTest.h"

namespace core::rendering::opengl::renderables {
namespace {

using Eigen::Vector3f;
using testing::ElementsAre;

// Must be made by make_shared, since it queues itself through shared_from_this().
struct WatchedNode : scenegraph::Node {
  void visibilityChanged(bool visible) override {
    heard.push_back(visible);
    // It would wait for ever if the frame still held the scene graph's mutex.
    addChild(make_shared<Node>());
  }
  void queueVisibilityObservers(VisibilityQueue& queue,
                                const std::shared_ptr<scenegraph::FrameItem>&) override {
    queue.queue(shared_from_this());
  }
  std::vector<bool> heard;
};

class SceneGraphRendererTest : public StageTest {
 protected:
  SceneGraphRendererTest() { camera->setPerspective(kPi / 4, 1, 1, 100, false); }

  std::shared_ptr<Node> picked(float x, float y, float scale = 1) const {
    return nodeOf(renderer.pick({x, y}, scale));
  }
  static std::shared_ptr<Node> nodeOf(const PickEntry& entry) {
    return entry.item ? entry.item->node : nullptr;
  }
  // Nearest and farthest depth of the first pass, as negative z in front of the camera: depthMin
  // is the farther one.
  std::pair<float, float> depthRange() const {
    const auto pass = renderer.renderItems().at(0);
    return {pass.depthMin, pass.depthMax};
  }

  const scenegraph::Modifiers pickable{make_shared<PickableModifier>()};
  const scenegraph::Modifiers focusable{make_shared<FocusableModifier>()};
};

TEST_F(SceneGraphRendererTest, EachPassClearsWhatItAsksFor) {
  const auto near = add(quad(colored(colors::red)), atDepth(-2));
  const auto far = add(quad(colored(colors::green), 100, 100), atDepth(-5));
  // Leaves both write masks off, which must not keep the next clear from working.
  model::MaterialBase invisible = colored({0, 0, 0, 0});
  invisible.useBlending_ = false;
  const auto masks = add(quad(invisible), atDepth(-3), {make_shared<DepthMaskModifier>(false)});
  // The first two passes are the same each time, so the centre holds red and its depth when `last`
  // begins; only the clears of `last` differ.
  const auto drawThen = [&](const SceneGraphRenderer::RenderItem& last) {
    renderer.setRenderItems(
        {{.camera = camera, .node = near, .clearColor = true, .clearDepth = true},
         {.camera = camera, .node = masks},
         last});
    draw();
    return center();
  };
  EXPECT_THAT(drawThen({.camera = camera, .node = far}), IsRgb(255, 0, 0));
  EXPECT_THAT(drawThen({.camera = camera, .node = far, .clearDepth = true}), IsRgb(0, 255, 0));
  // The colour is wiped but the red quad's depth stays, so green fails the depth test in the
  // centre and shows only in the corner, which red does not cover.
  EXPECT_THAT(drawThen({.camera = camera, .node = far, .clearColor = true}), IsRgb(0, 0, 0));
  EXPECT_THAT(pixel(0, 0), IsRgb(0, 255, 0));
}

TEST_F(SceneGraphRendererTest, DrawsAndAnimatesOnlyWhileThereIsASurface) {
  const auto dimmer =
      make_shared<SimpleAnimatableModifier<BrightnessModifier>>(renderer.timeline(), 1);
  dimmer->animatedValue().animateTo(0, 1000, 0);
  add(quad(colored(colors::red)), atDepth(-2), {dimmer});

  renderer.onSurfaceDestroyed();
  // This frame must not start the animation. Had it begun at 100, it would be over by 5000 and the
  // centre black instead of full red.
  draw(100);
  EXPECT_THAT(center(), IsRgb(0, 0, 0));
  renderer.onSurfaceCreated();
  draw(5000);
  EXPECT_THAT(center(), IsRgb(255, 0, 0));
  // 500 of 1000 have passed since the first frame with a surface, so brightness is one half and
  // 255 becomes 128.
  draw(5500);
  EXPECT_THAT(center(), IsRgb(128, 0, 0));
}

TEST_F(SceneGraphRendererTest, DepthRangeCoversWhatIsDrawnOrTooFarButNotWhatIsAside) {
  draw();
  // With nothing to measure the range stays inverted, so that the first depth to come replaces
  // both ends.
  EXPECT_EQ(depthRange(), std::pair(FLT_MAX, -FLT_MAX));
  add(quad({}), atDepth(-5));
  const auto aside = add(quad({}), translationMatrix(50, 0, -2));
  draw();
  EXPECT_EQ(depthRange(), std::pair(-5.0f, -5.0f));
  ASSERT_EQ(renderer.culledItems().size(), 1u);
  EXPECT_EQ(renderer.culledItems()[0].item->node, aside);
  // Beyond the far plane at 100, yet it widens the range, unlike the quad off to the side.
  add(quad({}), atDepth(-500));
  draw();
  EXPECT_EQ(depthRange(), std::pair(-500.0f, -5.0f));
}

TEST_F(SceneGraphRendererTest, NodesHearOnceWhenTheyComeAndGo) {
  const auto node = make_shared<WatchedNode>();
  node->setRenderable(quad({}));
  graph->addNode(graph->root(), node);
  // Drawn twice in view, twice aside and once back: only the changes are heard, hence three
  // entries for five frames.
  for (const float x : {0.0f, 0.0f, 50.0f, 50.0f, 0.0f}) {
    place(*node, translationMatrix(x, 0, -5));
    draw();
  }
  EXPECT_THAT(node->heard, ElementsAre(true, false, true));
  // Losing the surface counts as going out of sight, and the next frame as coming back, though the
  // node has not moved.
  renderer.onSurfaceDestroyed();
  renderer.onSurfaceCreated();
  draw();
  EXPECT_THAT(node->heard, ElementsAre(true, false, true, false, true));
}

TEST_F(SceneGraphRendererTest, PickGivesThePointInTheItemsOwnCoordinates) {
  const auto node = add(quad({}), atDepth(-5), pickable);
  EXPECT_FALSE(picked(0, 0)) << "not drawn yet";
  draw();
  // Pick coordinates are measured at distance 1, so at depth 5 they grow fivefold: 0.1 becomes 0.5
  // and -0.04 becomes -0.2.
  EXPECT_THAT(Vector3f(renderer.pick({0.1f, -0.04f}, 1).point.head<3>()),
              MatrixNear(Vector3f(0.5f, -0.2f, 0), 1e-4f));
  EXPECT_FALSE(picked(0.3f, 0));
  // 0.3 lands at 1.5 on the quad's plane, which misses at scale 1 and hits at scale 2.
  EXPECT_EQ(picked(0.3f, 0, 2), node);
  EXPECT_FALSE(renderer.pickFocused().item);
  renderer.onSurfaceDestroyed();
  EXPECT_FALSE(picked(0, 0));
}

TEST_F(SceneGraphRendererTest, PickTakesTheNearestPickableAndTheEarlierOfEquals) {
  add(quad({}), atDepth(-9), pickable);
  const auto expected = add(quad({}), atDepth(-5), pickable);
  add(quad({}), atDepth(-5), pickable);
  add(quad({}), atDepth(-3), focusable);
  add(quad({}), atDepth(-3), {make_shared<PickableModifier>(false)});
  // Nearest of all, but scaled to nothing, so it has no area to hit and its matrix has no inverse.
  add(quad({}), atDepth(-2) * scaleMatrix(0), pickable);
  draw();
  EXPECT_EQ(picked(0.01f, 0.02f), expected);
}

TEST_F(SceneGraphRendererTest, FocusGoesToTheCentreNearestToTheMiddle) {
  // The quad is large enough to cover the middle, but its centre counts: 4 * sqrt(2) / 5 = 1.13 is
  // too far out.
  add(quad({}, 20, 20), translationMatrix(4, 4, -5), focusable);
  draw();
  EXPECT_FALSE(renderer.pickFocused().item) << "1.13 from the middle";
  add(quad({}), translationMatrix(0, 1, -2), focusable);
  // Offset over depth decides, not nearness: 3 / 10 = 0.3 beats 1 / 2 = 0.5 and 2 / 5 = 0.4.
  const auto expected = add(quad({}), translationMatrix(-3, 0, -10), focusable);
  add(quad({}), translationMatrix(2, 0, -5), focusable);
  draw();
  EXPECT_EQ(nodeOf(renderer.pickFocused()), expected);
  EXPECT_TRUE(renderer.pickFocused().point.isZero());
}

}  // namespace
}  // namespace core::rendering::opengl::renderables
