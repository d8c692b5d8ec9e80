/*
 * Tests that removing a QR code from a grey image repaints the code and its rim in place, and that
 * an undecodable code leaves the picture as it was. The cases build synthetic frames and compare
 * them byte for byte where the whole picture matters.
 */
#include <gtest/gtest.h>

#include "core/qrcode/Removal.h"
#include "qrcode/Frames.h"

namespace core::qrcode {
namespace {

QRCodeResult remove(GreyImage& frame) {
  DetectorSettings settings;
  return removeQRCode(settings, frame.data, frame.stride, frame.width, frame.height, 1);
}

TEST(QRRemoval, PaintsTheCodeAndOneModuleAroundItWithTheGreyOfTheCorners) {
  GreyImage frame = testkit::filledImage<unsigned char>(640, 480, 200);
  // The code covers 236 to 403 across, so with one module of 8 pixels around it 228 to 411 is
  // repainted. This lighter square, 230 to 409, lies within that and must vanish.
  testkit::paste(testkit::filledImage<unsigned char>(180, 180, 250), frame, 230, 150);
  testkit::paste(testkit::loadQrCode("hello", 8), frame, 236, 156);
  frame(222, 200) = 190;
  ASSERT_TRUE(remove(frame).decoded);

  GreyImage expected = testkit::filledImage<unsigned char>(640, 480, 200);
  expected(222, 200) = 190;
  EXPECT_EQ(testkit::bytesOf(frame), testkit::bytesOf(expected));
}

TEST(QRRemoval, StaysInsideTheImageAndLeavesWhatItCannotRead) {
  // The rim would run from -4 to 179 here, so it has to be cut to 0 to 175.
  GreyImage tight = testkit::filledImage<unsigned char>(176, 176, 240);
  testkit::paste(testkit::loadQrCode("hello", 8), tight, 4, 4);
  ASSERT_TRUE(remove(tight).decoded);
  EXPECT_EQ(tight(0, 0), 255);
  EXPECT_EQ(tight(175, 90), 240);

  GreyImage damaged = damagedFrame();
  EXPECT_TRUE(remove(damaged).found);
  EXPECT_EQ(testkit::bytesOf(damaged), testkit::bytesOf(damagedFrame()));
}

}  // namespace
}  // namespace core::qrcode
