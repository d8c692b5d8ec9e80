#include <gmock/gmock.h>

#include <random>

#include "tracking/DetectorFixture.h"
#include "tracking/HandheldFootage.h"

// The frames on which detection gets full weight for a tracked target, so that patch tracking's
// drift is undone.
namespace zembrit::tracking {
namespace {

using testkit::Print;
using testkit::View;

/// Frames, as the detector's default rate profile has it.
constexpr int kRefreshPeriod = 30;
/// In frame pixels. The other print lies 330 pixels away.
constexpr float kMaxRefreshMove = 16;

/// Where a tracked target that detection found too would reach full weight: the frames shown before
/// it, all of the target alone. With one thread the detector repeats exactly.
int framesBeforeRefresh(const Print& print, const img::GreyImage& frame) {
  Rig rig;
  rig.add("photo", print);
  for (int shown = 0; shown < 100; ++shown) {
    rig.show(frame);
    if (rig.target("photo").history.entries.empty()) continue;
    const HistoryEntry& entry = rig.entry("photo");
    if (entry.detectionWeight == 1 && entry.trackingHomographyValid) return shown;
  }
  return -1;
}

// Two prints of one picture: patch tracking follows the one that was found, and detection, which
// matches over the whole frame, may settle on the other, which is larger.
TEST(Refresh, KeepsTheTrackedPoseWhereDetectionFindsItElsewhere) {
  const Print print = testkit::printOf("astronaut.jpg");
  Rig rig;
  const View tracked{.fill = 0.5F, .shiftX = -0.22F};
  const View other{.fill = 0.6F, .shiftX = 0.2F};
  const Eigen::Matrix4f pose = rig.camera.poseOf(print, tracked);
  const img::GreyImage alone = rig.camera.film(print, tracked);
  img::GreyImage both = alone;
  rig.camera.draw(print, rig.camera.poseOf(print, other), both);
  const float apart = rig.camera.outlineError(print, pose, rig.camera.poseOf(print, other));

  const int before = framesBeforeRefresh(print, alone);
  ASSERT_GT(before, 0);
  rig.add("photo", print);
  for (int i = 0; i < before; ++i) rig.show(alone);
  ASSERT_THAT(rig.show(both), testing::ElementsAre("photo"));
  const HistoryEntry& entry = rig.entry("photo");
  ASSERT_TRUE(entry.trackingHomographyValid && entry.detectionHomographyValid);
  // A refresh moves the pose by a few pixels at most where detection disagrees.
  EXPECT_LT(rig.camera.outlineError(print, rig.pose(), pose), kMaxRefreshMove) << apart;
}

/// In frame pixels. Where the camera leans back furthest patch tracking drifts by up to 15 pixels
/// before detection pulls it back; a pose that detection sent off lay 28 to 54 pixels off.
constexpr float kMaxPoseError = 20;
/// A busy tracker skips frames: one in five, at random, once the picture is first found.
constexpr unsigned kSkippedInAThousand = 200;
/// The picture is found in the eighth frame that a detector sees, and the first refresh falls on
/// its thirty-seventh: on every other frame from 45 to 59 over the passes, where the camera leans
/// back furthest.
constexpr int kFirstStart = 8;
constexpr int kLastStart = 22;
constexpr int kStartStep = 2;
constexpr int kFramesAPass = 40;

// The passes start two frames apart, so that the refreshes fall across the stretch where the
// camera leans back furthest. With two threads, detection there goes one way or another:
// where a refresh took it at full weight, about one pass in five hundred put the pose 42 to 58
// pixels off. Run it many times over.
TEST(Refresh, HoldsThePoseWhereTheCameraLeansBackFurthest) {
  const HandheldFootage footage(true);
  std::vector<img::GreyImage> frames;
  for (int i = 0; i < kLastStart + kFramesAPass; ++i) frames.push_back(footage.film(i));
  for (int start = kFirstStart; start <= kLastStart; start += kStartStep) {
    for (const unsigned skipped : {0U, kSkippedInAThousand}) {
      SCOPED_TRACE(testing::Message() << "from frame " << start << ", skipping " << skipped);
      Rig rig(2);
      rig.add("photo", footage.print());
      std::mt19937 random(static_cast<unsigned>(start));
      bool found = false;
      for (int index = start; index < start + kFramesAPass; ++index) {
        if (found && random() % 1000 < skipped) continue;
        found = !rig.show(frames[index]).empty();
        if (!found) continue;
        ASSERT_LT(footage.camera().outlineError(footage.print(), rig.pose(), footage.poseAt(index)),
                  kMaxPoseError)
            << "frame " << index;
      }
    }
  }
}

}  // namespace
}  // namespace zembrit::tracking
