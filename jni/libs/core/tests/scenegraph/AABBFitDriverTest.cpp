/*
 * Tests how the bounding box of a subtree is measured and how a driver scales, turns and pans a
 * node so that this box fits the camera's view. The fixture advances a timeline and the frame
 * timestamp together, evaluates the scene once per step and reads the node's local matrix. Changes
 * of the content's box, and the zoom, yaw, pitch and panning set from outside, therefore show up
 * as functions of the number of frames.
 */
#include "core/scenegraph/SubtreeBounds.h"
#include "core/scenegraph/drivers/AABBFitDriver.h"
#include "scenegraph/SceneFixture.h"

namespace core::scenegraph::drivers {
namespace {

const AABB kPoster{{-1, -0.5f, 0}, {1, 0.5f, 0}};
const AABB kCrate{{-1, -0.5f, 0}, {1, 0.5f, 1}};

using Subtree = SceneFixture;

// The node asked about adds neither its drivers nor its own box: its crate is 1 deep, yet the
// result is flat. The exclusion stops at its node: the child below it still counts, shifted by 5
// to x from 4 to 6, and joins the other child's -1 to 1.
TEST_F(Subtree, IsMeasuredBelowItsOwnDriversWithoutWhatIsExcluded) {
  const auto top = add(root, "", {constant(scaleMatrix(100))});
  giveBox(top, kCrate);
  const auto excluded = add(top, "", {constant(translationMatrix(5, 0, 0))});
  excluded->setModifiers({make_shared<modifiers::AABBFitModifier>(false)});
  giveBox(excluded, kCrate);
  EXPECT_TRUE(calculateAABBForSubtree(top, 0).isEmpty());

  giveBox(add(excluded), kPoster);
  giveBox(add(top), kPoster);
  EXPECT_EQ(calculateAABBForSubtree(top, 0), (AABB{{-1, -0.5f, 0}, {6, 0.5f, 0}}));
  top->removeFromParent();
  EXPECT_THAT([&] { calculateAABBForSubtree(top, 0); },
              FailsWith("calculateAABBForSubtree: root node is not added to scene graph"));
}

// The view is 3 wide and 2 high, so the poster's scale is 1.5 times the zoom.
class Fit : public SceneFixture {
 protected:
  Fit() {
    camera->setPerspective(kPi / 4, 1.5f, 0.1f, 10, false);
    install(Orientation::Upright);
  }

  void install(Orientation orientation) {
    fit = make_shared<AABBFitDriver>(camera, 1, orientation, timeline);
    node->setDrivers({fit});
  }

  Matrix4f afterFrames(int count) {
    Matrix4f result;
    for (int i = 0; i < count; ++i) {
      // One step is a sixtieth of a second in microseconds, so 60 frames make about a second. The
      // timeline has to move before the node is evaluated, or the fit would see the animations of
      // the step before.
      timeline.update(parameters.timestamp += 16'667);
      result = itemOf(node).local;
    }
    return result;
  }

  animation::Timeline timeline;
  std::shared_ptr<Camera> camera = make_shared<Camera>();
  const std::shared_ptr<Node> node = add(root);
  const std::shared_ptr<BoxRenderable> content = giveBox(add(node), kPoster);
  std::shared_ptr<AABBFitDriver> fit;
};

TEST_F(Fit, FillsTheViewFromTheFirstFrame) {
  // Upright, the poster of 2 by 1 fits 3 by 2 at min(3 / 2, 2 / 1) = 1.5, and the initial zoom of
  // 0.8 makes it 1.2. On its side it is 1 by 2, so the fit is min(3 / 1, 2 / 2) = 1 and the scale
  // 0.8.
  const std::pair<Orientation, Matrix4f> cases[] = {
      {Orientation::Upright, scaleMatrix(1.2f)},
      {Orientation::QuarterLeft, scaleMatrix(0.8f) * rotationMatrix(Axis::Z, kPi / 2)},
      {Orientation::QuarterRight, scaleMatrix(0.8f) * rotationMatrix(Axis::Z, -kPi / 2)},
      {Orientation::UpsideDown, scaleMatrix(-1.2f, -1.2f, 1.2f)}};
  for (const auto& [orientation, expected] : cases) {
    install(orientation);
    for (int frame = 0; frame < 4; ++frame) EXPECT_THAT(afterFrames(1), Near(expected));
  }
  EXPECT_FALSE(fit->allowsYawAndPitch());
  // The driver must not keep the camera alive: once this last reference goes, it falls back to the
  // identity.
  camera.reset();
  EXPECT_EQ(afterFrames(1), kIdentity);
}

TEST_F(Fit, NothingToMeasureGivesTheIdentityOrKeepsTheLastFit) {
  content->box = {};
  EXPECT_EQ(afterFrames(3), kIdentity);
  content->box = kPoster;
  afterFrames(3);
  content->box = {};
  EXPECT_THAT(afterFrames(200), Near(scaleMatrix(1.2f)));
}

TEST_F(Fit, FollowsGrowthAtOnceAndShrinkingAfterASecondOverASecond) {
  afterFrames(10);
  // The box is now 4 wide, so the scale is 3 / 4 * 0.8 = 0.6. The expected matrix has no
  // translation, although the box is off centre.
  content->box.min.x() = -3;
  EXPECT_THAT(afterFrames(3), Near(scaleMatrix(0.6f)));

  afterFrames(10);
  content->box.max.x() = -1;
  // After about one second the shrunken box has not yet had an effect. Halfway through the next
  // second the width is 3, between 4 and 2, which gives 0.8; blending the scales instead would
  // give 0.9.
  EXPECT_THAT(afterFrames(61), Near(scaleMatrix(0.6f)));
  EXPECT_THAT(afterFrames(31), Near(scaleMatrix(0.8f), 1e-3f));
  EXPECT_THAT(afterFrames(30), Near(scaleMatrix(1.2f)));

  content->box.max.x() = -2;
  // After 90 frames the next shrinking is under way, and growth must break it off at once.
  afterFrames(90);
  content->box.max.x() = 1;
  EXPECT_THAT(afterFrames(3), Near(scaleMatrix(0.6f)));
}

TEST_F(Fit, DeepContentTiltsByItselfUnlessThatWasForbidden) {
  content->box = kCrate;
  afterFrames(40);
  // The pitch is not in radians: 0.7 here becomes a turn of 0.98960 about X in the matrix below.
  EXPECT_EQ(fit->pitch(), 0.7f);

  fit->setYaw(1, true);
  fit->setPanning(0.1f, 0.2f, 0, 0, true);
  EXPECT_THAT(afterFrames(1),
              Near(translationMatrix(0.36f, 0.48f, -1.5f) * scaleMatrix(1.2f) *
                   rotationMatrix(Axis::X, -0.98960f) * rotationMatrix(Axis::Z, 1)));

  // Forbidding the turn glides the yaw back to 0 instead of dropping it, and from then on a pitch
  // set from outside is not taken.
  fit->setAllowsYawAndPitch(false);
  afterFrames(16);
  EXPECT_NEAR(fit->yaw(), 0.5f, 1e-3);
  afterFrames(20);
  fit->setPitch(0.5f, true);
  EXPECT_EQ(fit->pitch(), 0);
}

TEST_F(Fit, ContentDeeperThanATenthOfItsShorterSideMayTurn) {
  // The shorter side is 1, so the bound is 0.1, and a depth of exactly that still counts as flat.
  for (const auto& [depth, deep] : {std::pair{0.1f, false}, {0.12f, true}}) {
    install(Orientation::Upright);
    content->box = {{-1, -0.5f, 0}, {1, 0.5f, depth}};
    afterFrames(2);
    EXPECT_EQ(fit->allowsYawAndPitch(), deep) << depth;
  }
}

TEST_F(Fit, SettersKeepTheirValuesInRange) {
  fit->setAllowsYawAndPitch(true);
  fit->setPitch(2, true);
  fit->setPitch(NAN, true);
  EXPECT_EQ(fit->pitch(), 0.9f);
  // 7 wraps to 7 - 2 * pi = 0.7168. The values that are not finite must leave this in place, so 7
  // has to come first.
  for (const float yaw : {7.f, INFINITY, NAN}) {
    fit->setYaw(yaw, true);
    EXPECT_NEAR(fit->yaw(), 0.7168145f, 1e-6);
  }
  fit->setYaw(3e38f, true);
  EXPECT_LE(std::abs(fit->yaw()), kPi);

  fit->setZoom(1, 50, false);
  afterFrames(2);
  EXPECT_NEAR(fit->zoom(), 1.025f, 1e-4);
  // While bouncing is allowed the zoom may overshoot its limit of 3 up to 6; turning bouncing off
  // pulls it back at once.
  fit->setZoom(10, 0, true);
  afterFrames(5);
  EXPECT_EQ(fit->zoom(), 6);
  fit->setBounceZoom(false);
  EXPECT_EQ(fit->zoom(), 3);

  fit->setPanning(0.5f, 0, 0, 0, true);
  fit->setZoom(NAN, 0, false);
  fit->setZoom(2, NAN, false);
  fit->setPanning(NAN, 0, 0, 0, false);
  fit->setPanning(0, 0, 0, NAN, false);
  fit->setPanning(0, 0, INFINITY, 0, false);
  EXPECT_TRUE(afterFrames(2).allFinite());
  EXPECT_EQ(fit->zoom(), 3);
  EXPECT_THAT(fit->panning(), ElementsAre(0.5f, 0));
}

TEST_F(Fit, PansAsFarAsTheContentOverhangs) {
  fit->setZoom(1.5f, 0, true);
  fit->setPanning(1, -1, 0, 0, false);
  afterFrames(60);
  // At zoom 1.5 the scale is 2.25 and the poster 4.5 by 2.25. It overhangs the view of 3 by 2 by
  // 0.75 and 0.125 on either side, which as parts of the view are 0.25 and 0.0625.
  EXPECT_THAT(fit->panning(),
              ElementsAre(testing::FloatNear(0.25f, 1e-6f), testing::FloatNear(-0.0625f, 1e-6f)));

  fit->setBouncePanning(false);
  // At zoom 0.9 the poster is 2.7 wide and 1.35 high, so nothing overhangs and no panning is left.
  fit->setZoom(0.9f, 0, true);
  afterFrames(1);
  EXPECT_THAT(fit->panning(), ElementsAre(0, 0));
}

}  // namespace
}  // namespace core::scenegraph::drivers
