/*
 * Tests scaling from its parts up to the whole: bilinear sampling, resampling, Gaussian kernels,
 * the two convolution passes, and resize(), which blurs before it shrinks if asked to. Small
 * images carry results worked out by hand, and photos are compared with OpenCV. Several tests use
 * one image as source and target, which resize() and gaussianBlur() must support and resample()
 * must refuse.
 */
#include <opencv2/imgproc.hpp>

#include <limits>

#include "ostrium/img/Convert.h"
#include "ostrium/img/Convolution.h"
#include "ostrium/img/Resize.h"
#include "ostrium/img/ScaleAboutCenter.h"
#include "testkit/Images.h"
#include "testkit/Matchers.h"
#include "testkit/OpenCvViews.h"

namespace zembrit::img {
namespace {

using namespace testing;
using namespace testkit;

/// OpenCV's bilinear sampling without its half-pixel offset.
cv::Mat resampledByOpenCv(const cv::Mat& source, int width, int height) {
  // The matrix leads from target to source, as WARP_INVERSE_MAP requires, and has no shift: target
  // x is read at x times the ratio of the widths.
  const cv::Matx23d toSource(1.0 * source.cols / width, 0, 0, 0, 1.0 * source.rows / height, 0);
  cv::Mat result;
  cv::warpAffine(source, result, toSource, {width, height}, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                 cv::BORDER_REPLICATE);
  return result;
}

TEST(InterpolatorBilinear, MixesFourNeighboursRoundsHalvesUpAndRepeatsEdges) {
  const GreyImage image = imageOf(2, 2, {0, 100, 200, 40});
  // Halfway between 25 and 160 is 92.5, which rounds up. At 0.499 the mix is 92.365 and rounds
  // down.
  EXPECT_EQ(InterpolatorBilinear::sample(image, 0.25, 0.5), 93);  // 25 above, 160 below.
  EXPECT_EQ(InterpolatorBilinear::sample(image, 0.25f, 0.499f), 92);
  // x lies beyond the last column, 1, so that column repeats: halfway between 100 and 40 is 70.
  EXPECT_EQ(InterpolatorBilinear::sampleClamped(image, 1.7f, 0.5f), 70);
  EXPECT_EQ(InterpolatorBilinear::sampleClamped(image, 9.0f, 9.0f), 40);
}

TEST(Resample, HasNoHalfPixelOffset) {
  GreyImage result;
  resample(imageOf(2, 1, {0, 100}), 4, 1, result);
  // The targets read x = 0, 0.5, 1 and 1.5, the last one held at the edge. With a half-pixel
  // offset the result would be 0, 25, 75, 100.
  EXPECT_THAT(bytesOf(result), ElementsAre(0, 50, 100, 100));
  resample(imageOf(4, 2, {1, 2, 3, 4, 5, 6, 7, 8}), 2, 1, result);
  EXPECT_THAT(bytesOf(result), ElementsAre(1, 3));

  PairImage pairs;
  resample(imageOf<Pair<unsigned char>>(1, 2, {{0, 200}, {100, 0}}), 1, 4, pairs);
  EXPECT_THAT(bytesOf(pairs), ElementsAre(0, 200, 50, 100, 100, 0, 100, 0));
}

TEST(Resample, RefusesWhatItCannotDo) {
  GreyImage image = imageOf(2, 1, {1, 2});
  EXPECT_THAT([&] { resample(image, 1, 1, image); },
              FailsWith("img::resample(): source and target cannot be the same image"));
  EXPECT_THROW(resize(GreyImage(), 2, 1, image, true), std::runtime_error);
  GreyImage view = image.view();
  // A view can't take on another size, so this must throw before a pixel is written; the bytes
  // below are those the image started with.
  EXPECT_THROW(resample(imageOf(1, 1, {9}), 1, 1, view), std::runtime_error);
  EXPECT_THAT(bytesOf(image), ElementsAre(1, 2));

  resize(imageOf(1, 1, {9}), 0, 0, image, true);
  EXPECT_TRUE(image.empty());
}

TEST(Resize, AgreesWithOpenCvOnAPhoto) {
  const RgbImage photo = loadRgbPhoto("coffee.jpg");
  RgbImage result;
  resize(photo, 960, 640, result, true);  // Large enough to need no blur.
  EXPECT_LE(largestDifference(result, resampledByOpenCv(asMat(photo), 960, 640)), 1);
  resize(photo, 160, 128, result, false);
  EXPECT_LE(largestDifference(result, resampledByOpenCv(asMat(photo), 160, 128)), 1);

  const RgbaImage rgba = convertRGBToRGBA(photo, 255);
  cv::Mat blurred;
  // Shrinking to a quarter blurs with a sigma of 1.5, and two sigmas to either side make 7 taps.
  cv::GaussianBlur(asMat(rgba), blurred, {7, 7}, 1.5, 1.5, cv::BORDER_REPLICATE);
  RgbaImage quarter;
  resize(rgba, 150, 100, quarter, true);
  EXPECT_LE(largestDifference(quarter, resampledByOpenCv(blurred, 150, 100)), 2);
}

TEST(Resize, EqualsTwoWholePassesAndAResamplingAlsoInPlace) {
  const RgbaImage photo = convertRGBToRGBA(loadRgbPhoto("coffee.jpg"), 255);
  for (const int height : {4, 400}) {  // The first is lower than the kernel.
    RgbaImage image, first, second, expected;
    // Copied out of the view because the image is also the target below, and a view could not be
    // resized.
    copyImage(RgbaImage(photo.data, 596, height, photo.stride), image);
    const GaussianKernel kernel = makeGaussianKernel(1.5f, 2);
    convolveX(image, first, kernel);
    convolveY(first, second, kernel);
    resample(second, 149, height / 4, expected);
    // The same steps in one call, with no tolerance. The source has to be read completely before
    // the target, which is the same image, gives up its pixels.
    resize(image, 149, height / 4, image, true);
    EXPECT_EQ(largestDifference(image, asMat(expected)), 0);
  }
}

TEST(Resize, KeepsWhiteWhite) {
  RgbaImage colour;
  for (const int size : {7, 20, 33, 40}) {
    resize(filledImage<Quadruple<unsigned char>>(40, 40, {255, 255, 255, 255}), size, size, colour,
           true);
    EXPECT_THAT(bytesOf(colour), Each(255)) << size;
  }
  GreyImage grey;  // At this scale the fixed-point taps add up to 1029 of 1024.
  resize(filledImage<unsigned char>(1920, 1080, 255), 87, 49, grey, true);
  // 255 x 1029 / 1024 is 256, which would wrap to black in a byte if it were not clamped.
  EXPECT_THAT(bytesOf(grey), Each(255));
}

TEST(GaussianKernel, HasTheExpectedTaps) {
  EXPECT_THAT(makeGaussianKernel(0.76777f, 2),
              Pointwise(FloatNear(1e-5f), {0.017473f, 0.222593f, 0.519867f, 0.222593f, 0.017473f}));
  // A sigma of 0 or NaN gives the single tap 1, which leaves pixels as they are.
  EXPECT_THAT(makeGaussianKernel(0, 2), ElementsAre(1));
  EXPECT_THAT(makeGaussianKernel(std::numeric_limits<float>::quiet_NaN(), 2), ElementsAre(1));
  EXPECT_THAT(makeGaussianKernel(std::numeric_limits<float>::infinity(), 2), ElementsAre(0, 0, 0));
  EXPECT_THROW(makeGaussianKernel(1e12f, 2), std::bad_alloc);
}

TEST(Convolution, GreyTruncatesAndWritesOnlyTheRegion) {
  const GaussianKernel kernel{0.25f, 0.5f, 0.25f};
  GreyImage result;
  convolveX(imageOf(3, 1, {0, 0, 255}), result, kernel);
  // The sums 63.75 and 191.25 lose their fractions. The last pixel counts its right neighbour as
  // 255, because edges repeat.
  EXPECT_THAT(bytesOf(result), ElementsAre(0, 63, 191));

  const GreyImage source = imageOf(3, 2, {0, 40, 80, 120, 160, 200});
  result = filledImage<unsigned char>(3, 2, 7);
  // The numbers are x, y, width and height, clipped to the image: columns 1 and 2 are written, and
  // of the rows -1 and 0 just row 0.
  convolveX(source, result, kernel, 1, -1, 99, 2);
  EXPECT_THAT(bytesOf(result), ElementsAre(7, 40, 70, 7, 7, 7));
  // A negative height reaches down to the bottom, and x from -1 with a width of 3 leaves columns 0
  // and 1. The first of them is (0 + 2 x 120 + 120) / 4 = 90.
  convolveY(source, result, kernel, -1, 1, 3, -1);
  EXPECT_THAT(bytesOf(result), ElementsAre(7, 40, 70, 90, 130, 7));
}

TEST(GaussianBlur, WorksInPlaceAndCopiesForATinySigma) {
  GreyImage image = imageOf(5, 1, {0, 0, 255, 0, 0});
  GreyImage copy;
  gaussianBlur(image, copy, 0.005f, 2);
  EXPECT_EQ(bytesOf(copy), bytesOf(image));
  gaussianBlur(image, image, 0.76777f, 2);  // 18, 228, 532, 228, 18 of 1024.
  // 255 x 18 / 1024 = 4.48 is cut to 4. The taps add up to 1024, so the pass across the single row
  // changes nothing.
  EXPECT_THAT(bytesOf(image), ElementsAre(4, 56, 132, 56, 4));
  image = imageOf(1, 7, {0, 0, 0, 255, 0, 0, 0});
  gaussianBlur(image, image, 0.76777f, 2);
  EXPECT_THAT(bytesOf(image), ElementsAre(0, 4, 56, 132, 56, 4, 0));
}

TEST(ScaleAboutCenter, LeavesAMarginBlack) {
  GreyImage result = filledImage<unsigned char>(5, 4, 1);
  scaleAboutCenter(filledImage<unsigned char>(5, 4, 9), result, 1);
  // As with a checked warp, just x 1 and 2 in row 1 can be sampled, but here the margin is
  // overwritten with black.
  EXPECT_THAT(bytesOf(result),
              ElementsAre(0, 0, 0, 0, 0, 0, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  scaleAboutCenter(filledImage<unsigned char>(5, 4, 9), result, 0);
  EXPECT_THAT(bytesOf(result), Each(0));
}

TEST(ScaleAboutCenter, EnlargesAndTurnsClockwiseLikeOpenCv) {
  const auto expected = [](const cv::Mat& source, double clockwiseDegrees) {
    cv::Mat result;
    // OpenCV counts positive angles counter-clockwise, hence the minus sign.
    cv::warpAffine(source, result, cv::getRotationMatrix2D({300, 200}, -clockwiseDegrees, 2),
                   source.size());
    return result;
  };
  const GreyImage grey = loadGreyPhoto("coffee.jpg");
  GreyImage enlarged;
  scaleAboutCenter(grey, enlarged, 2);
  // Doubling reads at whole and half pixels, which OpenCV's 1/32 grid holds exactly, so no
  // tolerance is needed.
  EXPECT_EQ(largestDifference(enlarged, expected(asMat(grey), 0)), 0);

  const RgbImage colour = loadRgbPhoto("coffee.jpg");
  RgbImage turned;
  rotateAndScaleAboutCenter(colour, turned, 2, static_cast<float>(CV_PI / 6));
  // OpenCV rounds positions to 1/32 of a pixel.
  EXPECT_LE(largestDifference(turned, expected(asMat(colour), 30)), 5);
}

}  // namespace
}  // namespace zembrit::img
