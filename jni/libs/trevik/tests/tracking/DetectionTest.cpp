#include "testkit/Matchers.h"
#include "tracking/DetectorFixture.h"

// From photos to poses, through the whole chain.
namespace zembrit::tracking {
namespace {

using namespace testing;
using testkit::Print;
using testkit::printOf;
using testkit::View;

TEST(Detection, FindsAPhotoHoweverItIsTurned) {
  for (const char* photo : {"astronaut.jpg"}) {
    const Print print = printOf(photo);
    const auto file = print.targetFile();
    for (const float roll : {0.0F, 90.0F, 180.0F}) {
      SCOPED_TRACE(Message() << photo << " turned by " << roll);
      Rig rig;
      rig.add("photo", file);
      const View view{.roll = roll, .fill = 0.6F};
      const img::GreyImage frame = rig.camera.film(print, view);
      EXPECT_THAT(rig.show(frame, kFramesToFirstScan - 1), IsEmpty());
      ASSERT_THAT(rig.show(frame), ElementsAre("photo"));
      const Eigen::Matrix4f truth = rig.camera.poseOf(print, view);
      EXPECT_LT(rig.camera.outlineError(print, rig.pose(), truth), 3)
          << "from a scan's few corners";
      ASSERT_THAT(rig.show(frame, 30), ElementsAre("photo"));
      EXPECT_LT(rig.camera.outlineError(print, rig.pose(), truth), 2);
    }
  }
}

TEST(Detection, ReportsNothingForABlankFrameOrAnotherPicture) {
  Rig rig;
  rig.add("photo", printOf("astronaut.jpg"));
  EXPECT_THAT(rig.show(rig.camera.blankFrame(), 10), IsEmpty());
  for (const char* other : {"camera.jpg", "coffee.jpg", "ihc.jpg", "rocket.jpg"}) {
    const img::GreyImage frame = rig.camera.film(printOf(other), {.fill = 0.9F});
    for (int i = 0; i < 10; ++i) EXPECT_THAT(rig.show(frame), IsEmpty()) << other;
    EXPECT_THAT(rig.entry("photo").correspondences, Not(IsEmpty())) << other;
  }
}

}  // namespace
}  // namespace zembrit::tracking
