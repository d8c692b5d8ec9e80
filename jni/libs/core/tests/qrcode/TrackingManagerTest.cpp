/*
 * Tests the queue that feeds frames to QR code detection and what is carried from one processed
 * frame to the next. Frames go in with a timestamp; processing a time picks the newest frame that
 * is due and yields no result if there is none. Further cases cover how long a decoded text
 * outlives its frame, and the pose computed once the camera is known.
 */
#include <gmock/gmock.h>

#include <optional>

#include "core/qrcode/TrackingManager.h"
#include "qrcode/Frames.h"
#include "testkit/Matchers.h"

namespace core::qrcode {
namespace {

class QRTrackingManager : public testing::Test {
 protected:
  bool queue(std::uint64_t timestamp, const GreyImage& frame) {
    return manager.queueFrame(timestamp, frame.data, frame.stride, frame.width, frame.height);
  }

  std::string textAt(std::uint64_t timestamp, const GreyImage& frame) {
    queue(timestamp, frame);
    const QRCodeResult result = manager.process(timestamp).at(0);
    // A text remembered from an earlier frame counts as decoded too, so the flag follows the text
    // and not what this frame alone could give.
    EXPECT_EQ(result.decoded, !result.text.empty());
    return result.text;
  }

  TrackingManager manager;
  const GreyImage blank = testkit::filledImage<unsigned char>(640, 480, 255);
};

TEST_F(QRTrackingManager, KeepsThreeFramesAndRunsTheNewestThatIsDue) {
  for (const int timestamp : {10, 20, 30, 40}) {
    EXPECT_TRUE(queue(timestamp, timestamp == 30 ? helloFrame() : blank));
  }
  EXPECT_FALSE(queue(40, blank));
  // Queueing 40 pushed 10 out, so the oldest frame left is 20 and nothing is due at 10.
  EXPECT_THAT(manager.process(10), testing::IsEmpty());

  const QRCodeResult result = manager.process(35).at(0);
  EXPECT_EQ(result.text, "hello");
  EXPECT_FALSE(result.poseValid);
  // The call before used up frame 30, and 40 is not due yet.
  EXPECT_THAT(manager.process(35), testing::IsEmpty());
  EXPECT_FALSE(manager.process(40).at(0).found);
  EXPECT_TRUE(queue(5, blank));
}

TEST_F(QRTrackingManager, ACodeInViewKeepsItsTextForTwoSeconds) {
  EXPECT_EQ(textAt(100, helloFrame()), "hello");
  EXPECT_EQ(textAt(500'000, blank), "");
  // This is 1'999'999 microseconds after the decoding at 100, so the text still holds. One
  // microsecond later it has expired, and a clock that goes back to 200 does not revive it.
  EXPECT_EQ(textAt(2'000'099, damagedFrame()), "hello");
  EXPECT_EQ(textAt(2'000'100, damagedFrame()), "");
  EXPECT_EQ(textAt(200, damagedFrame()), "");
}

TEST(QRTrackingManagerPose, NeedsTheCameraAndTurnsThePictureUnlessOrientationIsOne) {
  const auto modelViewWith = [](std::optional<int> orientation) {
    TrackingManager manager;
    manager.setCamera(732.195f, 732.195f, 320, 240);
    if (orientation) manager.setOrientation(*orientation);
    const GreyImage frame = helloFrame();
    manager.queueFrame(10, frame.data, frame.stride, frame.width, frame.height);
    const QRCodeResult result = manager.process(10).at(0);
    EXPECT_TRUE(result.poseValid);
    return result.modelViewMatrix();
  };
  // 168 pixels to the side, upright in the picture.
  const Eigen::Matrix4f portrait{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, -4.358f}, {0, 0, 0, 1}};
  // The depth is in units of the code's side: 732.195 / 168 = 4.358.
  const Eigen::Matrix4f landscape{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, -4.358f}, {0, 0, 0, 1}};
  for (const auto& [orientation, expected] :
       std::initializer_list<std::pair<std::optional<int>, Eigen::Matrix4f>>{
           {std::nullopt, portrait},
           {0, portrait},
           {1, landscape},
           {2, portrait},
           {-1, portrait}}) {
    EXPECT_THAT(modelViewWith(orientation), testkit::MatrixNear(expected, 0.01f))
        << orientation.value_or(99);
  }
}

}  // namespace
}  // namespace core::qrcode
