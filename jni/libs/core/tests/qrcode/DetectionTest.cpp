/*
 * Runs detectAndDecode() on drawn, damaged, blank and photographed frames and checks text, points,
 * pose and search window. A pass takes the result of the one before it, which decides where it
 * searches, whether it tries the other polarity and how it smooths the pose. Tests that chain
 * passes therefore depend on their order, while a default previous result stands for a cold start.
 * The last test compares the detector with ZXing's own reader.
 */
#include <gmock/gmock.h>

#include "core/qrcode/Detection.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <random>

#include "core/qrcode/CodePose.h"
#include "core/qrcode/QRCodeId.h"
#include "host/LogHistory.h"
#include "ostrium/img/Smoothing.h"
#include "ostrium/log/Log.h"
#include "qrcode/Frames.h"
#include "testkit/Matchers.h"

namespace core::qrcode {
namespace {

using testing::ElementsAre;
using zembrit::geom::EulerPose;

constexpr float kFocalLength = 732.195f;

DetectorSettings withCamera() {
  DetectorSettings settings;
  // The optical axis meets the centre of a 640 x 480 frame.
  settings.setCamera(kFocalLength, kFocalLength, 320, 240);
  settings.estimatePose = true;
  return settings;
}

QRCodeResult pass(const GreyImage& frame, const QRCodeResult& previous = {},
                  const DetectorSettings& settings = withCamera(), int useHybrid = 1) {
  return detectAndDecode(settings, frame.data, frame.stride, frame.width, frame.height, previous,
                         useHybrid);
}

GreyImage negative(GreyImage frame) {
  // For a byte, the complement is 255 - value, so black and white change places.
  std::transform(frame.data, frame.data + frame.stride * frame.height, frame.data, std::bit_not());
  return frame;
}

TEST(QRDetection, ReadsAndPosesACodeInBothPolaritiesWithBothBinarizers) {
  for (const bool inverted : {false, true}) {
    for (const int useHybrid : {0, 1}) {
      const QRCodeResult result =
          pass(inverted ? negative(helloFrame()) : helloFrame(), {}, withCamera(), useHybrid);
      ASSERT_TRUE(result.decoded && result.poseValid);
      EXPECT_EQ(idOfText(result.text), "qrcode:aaf4c61ddcc5e8a2dabede0f3b482cd9aea9434d");
      EXPECT_EQ(result.inverted, inverted);
      EXPECT_EQ(result.dimension, 21u);
      // The centres of the finder patterns: bottom left, top left and top right. The code has 21
      // modules of 8 pixels and starts at (236, 156), so the first centre is 3.5 * 8 = 28 pixels
      // in, at (264, 184).
      EXPECT_THAT(result.points, ElementsAre(Point{264, 296}, Point{264, 184}, Point{376, 184}));
      // 168 pixels to the side, and turned as a phone in portrait shows it.
      const Eigen::Matrix4f expected{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, -4.358f}, {0, 0, 0, 1}};
      // The code's side is the unit of length, so its distance is the focal length over its size
      // in pixels: 732.195 / 168 = 4.358.
      EXPECT_THAT(result.modelViewMatrix(), testkit::MatrixNear(expected, 0.01f));
    }
  }
}

TEST(QRDetection, ALargerCodeHasAnAlignmentPattern) {
  const QRCodeResult result = pass(testkit::centredOnWhite(testkit::loadQrCode("address", 8)));
  EXPECT_EQ(result.text, "https://example.org/quelm/augmented");
  ASSERT_EQ(result.points.size(), 4u);
  // This code has 29 modules, 232 pixels, and starts at (204, 124). The pattern's centre lies 22.5
  // modules in.
  EXPECT_NEAR(result.points[3].x, 204 + 22.5 * 8, 1);
  EXPECT_NEAR(result.points[3].y, 124 + 22.5 * 8, 1);
}

TEST(QRDetection, TheOtherPolarityIsTriedOnlyHardAndOnlyAfterALoss) {
  DetectorSettings lazy;
  lazy.tryHarder = 0;
  EXPECT_FALSE(pass(negative(helloFrame()), {}, lazy).found);

  const QRCodeResult seen = pass(helloFrame());
  // The previous pass saw the normal polarity, so this one looks for nothing else and loses the
  // code. It keeps the old pose but marks it invalid, and the next pass, which follows a loss,
  // finds the negative.
  const QRCodeResult lost = pass(negative(helloFrame()), seen);
  EXPECT_FALSE(lost.found || lost.poseValid);
  EXPECT_EQ(lost.pose, seen.pose);
  EXPECT_TRUE(pass(negative(helloFrame()), lost).decoded);
}

TEST(QRDetection, ADamagedCodeIsFoundAndPosedOnlyNearItsLastPose) {
  const QRCodeResult cold = pass(damagedFrame());
  EXPECT_TRUE(cold.found);
  EXPECT_FALSE(cold.decoded || cold.poseValid);
  EXPECT_EQ(cold.pose, EulerPose());
  // Here the previous result supplies a pose close to the damaged code, which is enough to accept
  // the new one without decoding.
  EXPECT_TRUE(pass(damagedFrame(), pass(helloFrame())).poseValid);
}

TEST(QRDetection, TheWindowClosesInAndOpensUpAgain) {
  QRCodeResult result = pass(helloFrame());
  const EulerPose first = result.pose;
  std::vector<int> lefts;
  // Each result feeds the next pass. The window's left edge moves in by 30 pixels a pass until it
  // is 40 pixels from the code: 236 - 40 = 196.
  for (int i = 0; i < 8; ++i) lefts.push_back((result = pass(helloFrame(), result)).window.x0);
  EXPECT_THAT(lefts, ElementsAre(30, 60, 90, 120, 150, 180, 196, 196));
  EXPECT_EQ(result.window, (Rect{196, 116, 444, 364}));
  // Points stay in frame coordinates, however small the window is.
  EXPECT_EQ(result.points[1], (Point{264, 184}));
  EXPECT_THAT(result.modelViewMatrix(), testkit::MatrixNear(first.toMatrix(), 0.01f));

  // Frames may shrink until the window lies outside them.
  EXPECT_EQ(computeSearchWindow(result, 100, 80), (Rect{0, 0, 100, 80}));
  result.decoded = false;
  // After a failed decode the window grows by 30 pixels on each side: 196 - 30 = 166 and 444 + 30
  // = 474.
  EXPECT_EQ(computeSearchWindow(result, 640, 480), (Rect{166, 86, 474, 394}));
}

TEST(QRDetection, ASmallMoveIsSmoothedAndALargeOneIsNot) {
  const auto poseAfterShift = [](float pixels) {
    QRCodeResult previous, result;
    // The code's pose before the shift: straight ahead, at the distance where its side measures
    // 168 pixels.
    previous.pose = {0, 0, 0, 0, 0, -kFocalLength / 168};
    result.decoded = true;
    DetectorSettings settings = withCamera();
    settings.orientation = 1;
    const float x = 264 + pixels;
    // The fourth point lies 3 modules, 24 pixels, short of the corner that would complete the
    // square of the other three.
    const Symbol symbol{{{x, 296}, {x, 184}, {x + 112, 184}, {x + 88, 272}}, GreyImage(21, 21)};
    estimateCodePose(settings, previous, symbol, 640, 480, result);
    // Turns code sides back into pixels.
    return result.pose.tx * 168;
  };
  // A shift of 0.5 pixels is followed by a fifth and one of 1.68, a hundredth of the side, by
  // half. One of 10 is taken over in full.
  EXPECT_NEAR(poseAfterShift(0.5f), 0.1f, 0.005f);
  EXPECT_NEAR(poseAfterShift(1.68f), 0.84f, 0.005f);
  EXPECT_NEAR(poseAfterShift(10), 10, 0.005f);
}

TEST(QRDetection, BlankAndTinyImagesHoldNothingAndEveryThirtyFirstPassLogs) {
  zembrit::setLogLevel(5);
  host::takeLogLines();
  // 62 passes are twice 31, so two lines appear wherever the count stood before. The sides start
  // at 0, which covers the empty image.
  for (int side = 0; side < 62; ++side) {
    const GreyImage black = testkit::filledImage<unsigned char>(side, side, 0);
    EXPECT_FALSE(pass(black, {}, {}, side % 2).found);
  }
  zembrit::setLogLevel(0);
  const auto line = testing::MatchesRegex(
      "D/Ostrium: QRcode total ms: [0-9]+ \\(image: [0-9]+, detect: [0-9]+, decode: 0, pose: 0\\), "
      "det- , dec- ");
  EXPECT_THAT(host::takeLogLines(), ElementsAre(line, line));
}

// A code that is turned, in perspective, bent, unevenly lit, blurred and noisy, before a photo.
GreyImage snapshot(const GreyImage& code, GreyImage frame, std::mt19937& random) {
  const auto within = [&](float low, float high) {
    return std::uniform_real_distribution(low, high)(random);
  };
  // The draws happen in the order of these declarations, so reordering them changes the pictures.
  const float turn = within(0, 6.3f), zoom = within(0.7f, 2), bend = within(0, 0.04f);
  const float tilt = within(0, 0.001f), shade = within(0, 0.0012f), noise = within(0, 25);
  const float half = static_cast<float>(code.width) / 2;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const float dx = float(x - frame.width / 2), dy = float(y - frame.height / 2);
      // Maps backwards, from a frame pixel to a place in the code, so that no pixel is left out. A
      // larger zoom therefore makes the code smaller.
      const float scale = zoom / (1 + tilt * dx);
      const float u = scale * (dx * std::cos(turn) - dy * std::sin(turn));
      const float v = scale * (dx * std::sin(turn) + dy * std::cos(turn)) + bend * u * u / half;
      const float reach = std::max(std::abs(u), std::abs(v));
      // Leaves a white margin of a quarter of the half side round the code, and the photo beyond
      // it.
      float value = reach < half * 1.25f ? 255 : frame(x, y);
      // The 0.01 keeps u + half and v + half above 0 and below the code's width, so the truncated
      // indices stay inside the image.
      if (reach < half - 0.01f) value = code(int(u + half), int(v + half));
      // At most 255 * 0.85 + 25, about 242, so the byte does not overflow.
      frame(x, y) = std::uint8_t(value * (0.85f - shade * float(x)) + within(0, noise));
    }
  }
  GreyImage scratch;
  zembrit::tracking::util::smoothImage(frame, scratch, frame, 1, 4, 6, 4, nullptr);
  return frame;
}

TEST(QRDetection, ReadsWhateverTheLibrarysOwnReaderReads) {
  const GreyImage code = testkit::loadQrCode("address", 8);
  const GreyImage photo = testkit::loadGreyPhoto("coffee.jpg");
  const auto hints = ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode);
  // The default seed is fixed, so each run draws the same sequence.
  std::mt19937 random;
  int readable = 0;
  for (int i = 0; i < 40; ++i) {
    const GreyImage frame = snapshot(code, photo, random);
    const ZXing::Result direct =
        ZXing::ReadBarcode({frame.data, frame.width, frame.height, ZXing::ImageFormat::Lum}, hints);
    // The comparison goes one way: frames that ZXing cannot read set no expectation.
    if (!direct.isValid()) continue;
    ++readable;
    EXPECT_EQ(pass(frame).text, direct.text()) << i;
  }
  // Without this, a generator whose frames ZXing could not read would let the test pass without
  // comparing anything.
  EXPECT_GE(readable, 20);
}

}  // namespace
}  // namespace core::qrcode
