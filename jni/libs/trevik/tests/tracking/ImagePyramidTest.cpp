/*
 * Checks LuminancePyramid level by level: halving, smoothing, gradients, corner refinement and
 * feature extraction. The fixture starts a frame before each test, and a test then asks for levels
 * and compares them with OpenCV results, hand-computed bytes or the single-feature functions.
 * Starting a frame makes the levels buildable again, so a test that changes the frame has to begin
 * it anew before it builds. The outputs for level 0 belong to the fixture, while those of the
 * other levels are reached through the pyramid.
 */
#include <gmock/gmock.h>
#include <opencv2/imgproc.hpp>

#include <cmath>

#include "ostrium/thread/ThreadPool.h"
#include "testkit/Images.h"
#include "testkit/Matchers.h"
#include "testkit/OpenCvViews.h"
#include "trevik/corner/CornerRefinement.h"
#include "trevik/feature/hip/HipDescriptor.h"
#include "trevik/tracking/Gradients.h"
#include "trevik/tracking/ImagePyramid.h"

namespace zembrit::tracking {
namespace {

using corner::Corner;
using feature::LuminanceFeature;
using img::GreyImage;
using testing::ElementsAre;
using testkit::bytesOf;

/// Truncated means of 2 x 2 pixels, from OpenCV's exact ones.
cv::Mat halved(const GreyImage& image) {
  // An odd last row or column is left out: 511 x 403 is cropped to 510 x 402 and gives 255 x 201.
  cv::Mat exact;
  testkit::asMat(image)(cv::Rect(0, 0, image.width & ~1, image.height & ~1))
      .convertTo(exact, CV_32F);
  cv::resize(exact, exact, {}, 0.5, 0.5, cv::INTER_AREA);
  cv::Mat truncated;
  // A mean of four bytes ends in 0, 0.25, 0.5 or 0.75. After subtracting 0.375 the conversion's
  // rounding always lands on the whole part: 10.75 becomes 10.375 and then 10, and 10 becomes
  // 9.625 and then 10.
  exact.convertTo(truncated, CV_8U, 1, -0.375);
  return truncated;
}

class Pyramid : public testing::Test {
 protected:
  // Runs after all members exist, which beginFrame needs since it is given three of the images.
  Pyramid() { begin(frame_); }

  void begin(GreyImage& frame) { pyramid_.beginFrame(frame, magnitude_, orientation_); }
  LuminancePyramid::Level& level(int index) { return pyramid_.levels()[index]; }

  const GreyImage photo_ = testkit::loadGreyPhoto("camera.jpg");
  GreyImage frame_ = photo_.view(0, 0, 511, 403);
  GreyImage magnitude_;
  GreyImage orientation_;
  const feature::hip::RotatedPatternTable table_{90};
  // The pyramid gets the address of this pointer, so it has to be declared before pyramid_ and
  // outlive it.
  const feature::hip::RotatedPatternTable* slot_ = &table_;
  thread::ThreadPool pool_{2, "Test"};
  LuminancePyramid pyramid_{&pool_, 3, &slot_};
};

TEST_F(Pyramid, BuildsMissingLevelsByTruncatedMeans) {
  // Only level 2 is asked for, yet level 1 has to be built on the way because each level is halved
  // from the one before it.
  pyramid_.buildLevel(2, false, true);
  EXPECT_EQ(testkit::largestDifference(*level(1).image, halved(frame_)), 0);
  EXPECT_EQ(testkit::largestDifference(*level(2).image, halved(*level(1).image)), 0);
  EXPECT_THAT((std::array{level(0).scale, level(1).scale, level(2).scale}), ElementsAre(1, 2, 4));
  EXPECT_THAT((std::array{level(0).built, level(1).built, level(2).built}),
              ElementsAre(false, true, true));
  EXPECT_TRUE(magnitude_.empty());
}

TEST_F(Pyramid, BuildsALevelOncePerFrameIntoTheSameMemory) {
  pyramid_.buildLevel(1, false, false);
  const unsigned char* pixels = level(1).image->data;
  level(1).corners.resize(3);
  frame_ = photo_.view(1, 50, 511, 403);
  pyramid_.buildLevel(1, false, false);
  // Without a new beginFrame the second call kept the old pixels, although frame_ now shows
  // another part of the photo.
  EXPECT_GT(testkit::largestDifference(*level(1).image, halved(frame_)), 0);

  begin(frame_);
  pyramid_.buildLevel(1, false, false);
  EXPECT_EQ(testkit::largestDifference(*level(1).image, halved(frame_)), 0);
  EXPECT_EQ(level(1).image->data, pixels);
  EXPECT_TRUE(level(1).corners.empty());
}

TEST_F(Pyramid, SmoothsOnRequest) {
  auto frame = testkit::filledImage<unsigned char>(6, 6, 0);
  // The bright square fills exactly one 2 x 2 block, so halving leaves a single 255 in the middle
  // of 3 x 3 pixels. The expected bytes are what smoothing makes of that.
  testkit::asMat(frame)(cv::Rect(2, 2, 2, 2)) = 255;
  begin(frame);
  pyramid_.setSmoothing(true);
  pyramid_.buildLevel(1, false, false);
  EXPECT_THAT(bytesOf(*level(1).image), ElementsAre(8, 29, 8, 29, 99, 29, 8, 29, 8));
}

TEST_F(Pyramid, SurvivesFramesThatHalveToNothing) {
  pyramid_.setSmoothing(true);
  // Each of these has a side that reaches 0 within two halvings, for example 3 to 1 to 0. The flat
  // frame has no slopes, so any magnitudes are 0; for 0 x 0 there are none to check.
  for (const auto& [width, height] : {std::pair{1, 1}, {1, 40}, {40, 1}, {3, 3}, {0, 0}}) {
    auto frame = testkit::filledImage<unsigned char>(width, height, 9);
    begin(frame);
    pyramid_.buildLevel(2, true, true);
    EXPECT_TRUE(level(2).image->empty());
    EXPECT_THAT(bytesOf(magnitude_), testing::Each(0));
  }
}

TEST_F(Pyramid, ALevelThatCannotBeResizedStaysUnbuilt) {
  GreyImage foreign = photo_.view(0, 0, 5, 5);
  // The borrowed image is 5 x 5 but the level needs 255 x 201, so the build has to resize memory
  // that it does not own.
  level(1).image.borrow(foreign);
  EXPECT_THAT([&] { pyramid_.buildLevel(1, false, false); },
              testkit::FailsWith("[img::Image::resize()] cannot resize externally allocated data"));
  EXPECT_FALSE(level(1).built);
}

TEST_F(Pyramid, LevelZeroGetsGradientsOnlyWithBothFlags) {
  // The first flag asks for gradients and the second lets level 0 have them too. Here level 1 gets
  // its own, 255 pixels wide, and level 0 is left alone.
  pyramid_.buildLevel(1, true, false);
  EXPECT_TRUE(magnitude_.empty());
  EXPECT_EQ(level(1).gradientMagnitude->width, 255);
  pyramid_.buildLevel(0, true, true);
  EXPECT_EQ(orientation_.width, 511);
}

TEST_F(Pyramid, GradientsAreOneSidedAtTheSeamsOfShares) {
  // Steps of 10 make a magnitude of 7 from one side and 14 from both.
  const auto column = testkit::imageOf<unsigned char>(1, 7, {0, 10, 20, 30, 40, 50, 60});
  // Two threads split the seven rows into three and four, so rows 2 and 3 see a neighbour on one
  // side only and drop to 7. With four threads the result is that of one thread, without seams.
  const std::pair<int, std::vector<unsigned char>> cases[] = {{1, {7, 14, 14, 14, 14, 14, 7}},
                                                              {2, {7, 14, 7, 7, 14, 14, 7}},
                                                              {4, {7, 14, 14, 14, 14, 14, 7}}};
  for (const auto& [threads, expected] : cases) {
    pyramid_.setNumThreads(threads);
    pyramid_.computeGradientImages(column, magnitude_, orientation_);
    EXPECT_EQ(bytesOf(magnitude_), expected) << threads;
  }
}

TEST(Gradients, KnownDirections) {
  // Magnitude is the length divided by the square root of 2, in whole numbers: (-30, -40) has
  // length 50 and gives 35. The orientation byte grows from right towards down: 31 at 45 degrees,
  // 63 at 90, 127 at 180. A flat spot has magnitude 0 and also reads 63.
  const struct {
    int gx, gy, magnitude, orientation;
  } cases[] = {{0, 0, 0, 63},    {10, 0, 7, 254}, {-10, 0, 7, 127},    {0, 10, 7, 63},
               {0, -10, 7, 191}, {10, 10, 9, 31}, {255, 255, 254, 31}, {-30, -40, 35, 164}};
  for (const auto& c : cases) {
    auto image = testkit::filledImage<unsigned char>(3, 3, 0);
    // Pixels cannot be negative, so a negative slope is made by brightening the opposite
    // neighbour.
    image(c.gx < 0 ? 0 : 2, 1) = std::abs(c.gx);
    image(1, c.gy < 0 ? 0 : 2) = std::abs(c.gy);
    GreyImage magnitude, orientation;
    computeGradientMagnitudeOrientation(image, magnitude, orientation);
    EXPECT_EQ(magnitude(1, 1), c.magnitude) << c.gx << ", " << c.gy;
    EXPECT_EQ(orientation(1, 1), c.orientation) << c.gx << ", " << c.gy;
  }
}

TEST_F(Pyramid, RefinementMovesCornersToTheirBestFinerPixel) {
  // A lone bright pixel scores one less than its value.
  auto frame = testkit::filledImage<unsigned char>(80, 32, 0);
  frame(21, 15) = 101;
  frame(20, 14) = 51;
  frame(31, 14) = frame(30, 15) = 61;
  frame(40, 15) = 71;
  frame(50, 14) = frame(51, 15) = 81;
  begin(frame);
  // Corner (10, 7) covers pixels 20 to 21 by 14 to 15 of the finer level. Its best is 101 at (21,
  // 15), which becomes (10.5, 7.5) with score 100. Equal pixels go to the upper one, as in the
  // second and fourth. The fifth finds nothing, stays put and gets the threshold of 20 as its
  // score.
  const std::vector<Corner> coarse{
      {10, 7, 200, 1}, {15, 7, 200, 2}, {20, 7, 200, 3}, {25, 7, 200, 4}, {30, 7, 200, 5}};
  for (const int threads : {1, 2, 7}) {
    level(0).corners = level(1).corners = coarse;
    pyramid_.setNumThreads(threads);
    // Level 0 has no finer level, so its corners must come back unchanged.
    pyramid_.refineCorners(0, 20);
    pyramid_.refineCorners(1, 20);
    EXPECT_EQ(level(0).corners, coarse);
    EXPECT_THAT(level(1).corners,
                ElementsAre(Corner{10.5, 7.5, 100, 1}, Corner{15.5, 7, 60, 2},
                            Corner{20, 7.5, 70, 3}, Corner{25, 7, 80, 4}, Corner{30, 7, 20, 5}));
  }

  const auto detector = corner::makeOastDetector(80, 32, frame.stride, 20);
  EXPECT_EQ(corner::oastScoreWithDetector(detector, frame, 21, 15), 100);
  EXPECT_EQ(corner::oastScoreAt(frame, 21, 15, 20), 100);
  EXPECT_EQ(corner::oastScoreAtStandalone(frame, 21, 15, 20), 100);
}

TEST_F(Pyramid, ExtractsTheFirstCornersOfALevelAtAnOffset) {
  pyramid_.buildLevel(1, false, false);
  for (int i = 0; i < 8; ++i) level(1).corners.push_back({100.5F + 5 * i, 70.0F + i, 0, 0.7F * i});

  for (const unsigned maxCount : {0U, 2U, 7U, 100U}) {
    // The vector has room before and after the eight corners at offset 3. Comparing all of it also
    // shows that no other slot was written.
    std::vector<LuminanceFeature> expected(12);
    for (unsigned k = 0; k < std::min(maxCount, 8U); ++k) {
      const Corner& c = level(1).corners[k];
      LuminanceFeature& f = expected[3 + k] = {c.x, c.y, c.orientation, 1};
      float mean = 0;
      extractLuminanceDescriptor(*level(1).image, c.x, c.y, c.orientation, &table_, f.binMasks,
                                 &mean);
      // The mean comes from the descriptor call above, so that has to run first.
      f.binIndex = computeBinIndex(*level(1).image, c.x, c.y, c.orientation, table_, mean);
    }
    std::vector<LuminanceFeature> features(12);
    pyramid_.extractFeatures(1, maxCount, features, 3);
    EXPECT_EQ(features, expected) << maxCount;
  }
}

}  // namespace
}  // namespace zembrit::tracking
