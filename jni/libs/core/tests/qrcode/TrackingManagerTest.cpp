#include <gmock/gmock.h>

#include "core/qrcode/TrackingManager.h"
#include "qrcode/Frames.h"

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
  EXPECT_THAT(manager.process(10), testing::IsEmpty());

  const QRCodeResult result = manager.process(35).at(0);
  EXPECT_EQ(result.text, "hello");
  EXPECT_FALSE(result.poseValid);
  EXPECT_THAT(manager.process(35), testing::IsEmpty());
  EXPECT_FALSE(manager.process(40).at(0).found);
  EXPECT_TRUE(queue(5, blank));
}

TEST_F(QRTrackingManager, ACodeInViewKeepsItsTextForTwoSeconds) {
  EXPECT_EQ(textAt(100, helloFrame()), "hello");
  EXPECT_EQ(textAt(500'000, blank), "");
  EXPECT_EQ(textAt(2'000'099, damagedFrame()), "hello");
  EXPECT_EQ(textAt(2'000'100, damagedFrame()), "");
  EXPECT_EQ(textAt(200, damagedFrame()), "");
}

}  // namespace
}  // namespace core::qrcode
