/*
 * Holds the pixel conversions to two standards: OpenCV's result for the same input, with a
 * tolerance where the arithmetic differs, and bytes worked out by hand for a few colours. The
 * photo tests catch errors of layout and stride, while the small ones pin down truncation,
 * clamping and byte order. The YUV tests encode into a luma and a chroma plane and decode the same
 * planes in both chroma orders and both ranges.
 */
#include <gmock/gmock.h>
#include <opencv2/imgproc.hpp>

#include "ostrium/img/ColorSpaces.h"
#include "ostrium/img/Convert.h"
#include "ostrium/img/Yuv.h"
#include "testkit/Images.h"
#include "testkit/OpenCvViews.h"

namespace zembrit::img {
namespace {

using namespace testkit;
using testing::Each;
using testing::ElementsAre;
using Rgb = Triple<unsigned char>;

template <typename T>
double differenceFromOpenCv(const Image<T>& result, const cv::Mat& source, int code) {
  cv::Mat expected;
  cv::cvtColor(source, expected, code);
  return largestDifference(result, expected);
}

// Wraps the image's memory without copying it, so the image has to outlive the Mat. A temporary
// image will do if the Mat is used up within the same expression.
cv::Mat asFloatMat(const Image<Triple<float>>& image) {
  return cv::Mat(image.height, image.width, CV_32FC3, image.data, image.stride);
}

TEST(Convert, LayoutsAgreeWithOpenCv) {
  const RgbImage photo = loadRgbPhoto("astronaut.jpg");
  // A narrow view that keeps the photo's stride, so that a conversion has to step from row to row
  // by the stride and not by the width. The odd width leaves a remainder for code that takes
  // several pixels at a time.
  const RgbImage rgb(photo.data, 101, 300, photo.stride);
  const RgbaImage rgba = convertRGBToRGBA(rgb, 255);
  const PairImage packed = convertRGBToRGB565(rgb);
  const GreyImage grey = convertRGBToGray(rgb);
  const auto expectLike = [](const auto& result, const auto& source, int code, int tolerance = 0) {
    EXPECT_LE(differenceFromOpenCv(result, asMat(source), code), tolerance) << "code " << code;
  };
  using namespace cv;
  expectLike(rgba, rgb, COLOR_RGB2RGBA);
  // OpenCV's BGR565 has blue in the low five bits, which is the layout called RGB565 here.
  expectLike(packed, rgb, COLOR_RGB2BGR565);
  expectLike(convertRGBToBGR(rgb), rgb, COLOR_RGB2BGR);
  expectLike(convertRGBToBGRA(rgb, 255), rgb, COLOR_RGB2BGRA);
  expectLike(convertRGBAToRGB(rgba), rgba, COLOR_RGBA2RGB);
  expectLike(convertRGBAToBGRA(rgba), rgba, COLOR_RGBA2BGRA);
  expectLike(convertRGBAToRGB565(rgba), rgba, COLOR_RGBA2BGR565);
  expectLike(convertRGB565ToRGB(packed), packed, COLOR_BGR5652RGB);
  expectLike(convertRGB565ToRGBA(packed, 255), packed, COLOR_BGR5652RGBA);
  expectLike(convertGrayToRGB(grey), grey, COLOR_GRAY2RGB);
  expectLike(convertGrayToRGBA(grey, 255), grey, COLOR_GRAY2RGBA);
  expectLike(convertGrayToRGB565(grey), grey, COLOR_GRAY2BGR565);
  // OpenCV has slightly different weights, and rounds.
  expectLike(convertRGBAToGray(rgba), rgba, COLOR_RGBA2GRAY, 2);
  expectLike(convertBGRToGray(rgb), rgb, COLOR_BGR2GRAY, 2);
}

TEST(Convert, KnownPixels) {
  const RgbImage colours =
      imageOf<Rgb>(4, 1, {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}});
  EXPECT_THAT(bytesOf(convertRGBToGray(colours)), ElementsAre(255, 76, 150, 27));
  // Widening a 565 pixel leaves the low bits zero: white becomes 248, 252, 248, and its grey 250.
  EXPECT_THAT(bytesOf(convertRGB565ToGray(convertRGBToRGB565(colours))),
              ElementsAre(250, 74, 148, 27));
  // The bytes are 1, 2, 3, 4. Read as ARGB, the 1 is alpha and 2, 3, 4 are the colour.
  const RgbaImage argb = convertRGBToRGBA(imageOf<Rgb>(1, 1, {{1, 2, 3}}), 4);
  EXPECT_THAT(bytesOf(convertARGBToRGB(argb)), ElementsAre(2, 3, 4));
  // Hue is stored in steps of two degrees to fit a byte, so green at 120 degrees gives 60 and blue
  // at 240 gives 120.
  EXPECT_THAT(bytesOf(convertRGBToHSVBytes(colours)),
              ElementsAre(0, 0, 255, 0, 255, 255, 60, 255, 255, 120, 255, 255));
}

TEST(ColorSpaces, AgreeWithOpenCvAndLabComesBack) {
  const RgbImage rgb = loadRgbPhoto("astronaut.jpg");
  cv::Mat unit, expected;
  // OpenCV's float conversions expect channels from 0 to 1.
  asMat(rgb).convertTo(unit, CV_32F, 1 / 255.0);
  cv::cvtColor(unit, expected, cv::COLOR_RGB2HSV);
  EXPECT_LT(cv::norm(asFloatMat(convertRGBToHSV(rgb)), expected, cv::NORM_INF), 0.01);

  Image<Triple<float>> lab;
  convertRGBToLab(rgb, lab);
  cv::cvtColor(unit, expected, cv::COLOR_RGB2Lab);  // From a coarse table.
  EXPECT_LT(cv::norm(asFloatMat(lab), expected, cv::NORM_INF), 0.6);
  RgbImage back;
  convertLabToRGB(lab, back);
  EXPECT_EQ(largestDifference(back, asMat(rgb)), 0);

  Triple<float> red;
  convertRGBToLab({255, 0, 0}, red);
  EXPECT_THAT(red.values, testing::Pointwise(testing::FloatNear(0.03f), {53.24f, 80.09f, 67.2f}));
  Rgb tooBright;
  // Far beyond the valid lightness, so the result has to be clamped and not wrapped when it is
  // narrowed to bytes.
  convertLabToRGB({1e6f, 0, 0}, tooBright);
  EXPECT_EQ(tooBright, (Rgb{255, 255, 255}));
}

TEST(Yuv, FixedPointHonoursChromaOrderAndSkipsOddEdges) {
  const GreyImage luma = filledImage<unsigned char>(3, 3, 16);
  // One chroma pair serves the upper left 2 x 2 block. Column 2 and row 2 have no pair of their
  // own and must keep the 7 they were filled with.
  const GreyImage chroma = imageOf(2, 1, {240, 128});
  const auto converted =
      [&]<typename T>(void (*convert)(const GreyImage&, const GreyImage&, Image<T>&)) {
        Image<T> result = filledImage(3, 3, T{7});
        convert(luma, chroma, result);
        EXPECT_EQ(result(2, 0), T{7});
        EXPECT_EQ(result(0, 2), T{7});
        EXPECT_EQ(result(0, 0), result(1, 1));
        return result(0, 0);
      };
  // NV21 stores V first, so V is 240 and U is 128: R = 16 + 112 x 1.403 = 173, and green falls
  // below zero and is clamped. NV12 reads the same two bytes as U and V, which moves the excess to
  // blue.
  EXPECT_EQ(converted(convertNV21ToRGB), (Rgb{173, 0, 16}));
  EXPECT_EQ(converted(convertNV21ToBGR), (Rgb{16, 0, 173}));
  EXPECT_EQ(converted(convertNV12ToRGB), (Rgb{16, 0, 213}));
  EXPECT_EQ(converted(convertNV12ToBGR), (Rgb{213, 0, 16}));
  // 173, 0, 16 packs to 21 << 11 | 2 = 0xA802, stored with the low byte first.
  EXPECT_THAT(converted(convertNV21ToRGB565).values, ElementsAre(0x02, 0xA8));
  EXPECT_THAT(converted(convertNV12ToRGB565).values, ElementsAre(0x1A, 0x10));
}

TEST(Yuv, APhotoSurvivesBothRanges) {
  const RgbImage photo = loadRgbPhoto("astronaut.jpg");
  GreyImage luma, chroma;
  RgbImage result, fixedPoint;
  cv::Mat frame;
  convertRGBToNV21VideoRange(photo, luma, chroma);
  // OpenCV takes both planes as one single-channel picture, with the chroma rows below the luma
  // rows.
  cv::vconcat(asMat(luma), asMat(chroma), frame);
  // The planes hold V first, so decoding them as NV12 swaps the chroma. OpenCV is told to make the
  // same swap, which lets one encoding test both decoders.
  convertNV12ToRGBVideoRange(luma, chroma, result);
  EXPECT_LE(differenceFromOpenCv(result, frame, cv::COLOR_YUV2RGB_NV12), 1);
  convertNV21ToRGBVideoRange(luma, chroma, result);
  EXPECT_LE(differenceFromOpenCv(result, frame, cv::COLOR_YUV2RGB_NV21), 1);
  EXPECT_GT(cv::PSNR(asMat(result), asMat(photo)), 38);

  convertRGBToNV21FullRange(photo, luma, chroma);
  convertNV21ToRGBFullRange(luma, chroma, result);
  EXPECT_GT(cv::PSNR(asMat(result), asMat(photo)), 38);
  convertNV12ToRGBFullRange(luma, chroma, result);
  convertNV12ToRGB(luma, chroma, fixedPoint);
  EXPECT_LE(largestDifference(fixedPoint, asMat(result)), 1);
}

TEST(Yuv, FloatConversionsGiveTheWorkedPixels) {
  // A red and a blue block: Y = 0.257 R + 16, V = 0.439 R + 128, U = 128 - 0.148 R, and so on.
  const Rgb red{255, 0, 0}, blue{0, 0, 255};
  const RgbImage redAndBlue = imageOf<Rgb>(4, 2, {red, red, blue, blue, red, red, blue, blue});
  GreyImage luma, chroma;
  convertRGBToNV21VideoRange(redAndBlue, luma, chroma);
  EXPECT_THAT(bytesOf(luma), ElementsAre(81, 81, 40, 40, 81, 81, 40, 40));
  // The offset from 128 loses its fraction before it is added: U of red is 128 - 37.74, which
  // gives 91 and not 90.
  EXPECT_THAT(bytesOf(chroma), ElementsAre(239, 91, 110, 239));
  convertRGBToNV21FullRange(redAndBlue, luma, chroma);
  EXPECT_THAT(bytesOf(luma), ElementsAre(76, 76, 29, 29, 76, 76, 29, 29));
  EXPECT_THAT(bytesOf(chroma), ElementsAre(255, 85, 108, 255));

  // Y 100, V 200, U 180: R = 100 + 72 x 1.403, G = 100 - 72 x 0.714 - 52 x 0.344, B = 100 + 52 x
  // 1.77; in video range Y counts (100 - 16) x 1.164, V 1.596, 0.813 and U 0.391, 2.018.
  const GreyImage grey = filledImage<unsigned char>(2, 2, 100);
  RgbImage result;
  convertNV21ToRGBFullRange(grey, imageOf(2, 1, {200, 180}), result);
  EXPECT_THAT(bytesOf(result), ElementsAre(201, 30, 192, 201, 30, 192, 201, 30, 192, 201, 30, 192));
  // The pair is swapped together with the chroma order, so U and V are the same as above.
  convertNV12ToRGBVideoRange(grey, imageOf(2, 1, {180, 200}), result);
  EXPECT_THAT(bytesOf(result), ElementsAre(212, 18, 202, 212, 18, 202, 212, 18, 202, 212, 18, 202));
}

TEST(Yuv, FloatConversionsStayInsideOddPlanes) {
  for (const int size : {1, 3}) {
    GreyImage luma, chroma;
    convertRGBToNV21VideoRange(filledImage(size, size, Rgb{255, 255, 255}), luma, chroma);
    // White is 0.859 x 255 + 16 = 235, and (235 - 16) x 1.164 = 254.9 is cut to 254. Unlike the
    // fixed-point conversions, these also fill the last odd column and row.
    EXPECT_THAT(bytesOf(luma), Each(235));
    RgbImage white;
    convertNV21ToRGBVideoRange(luma, chroma, white);
    EXPECT_THAT(bytesOf(white), Each(254));
  }
}

TEST(Yuv, SplitsPairs) {
  GreyImage first, second;
  // With a width of 5 a row holds two pairs, and its fifth byte, the 0, belongs to neither output.
  splitInterleaved(imageOf(5, 2, {1, 2, 3, 4, 0, 5, 6, 7, 8, 0}), first, second);
  EXPECT_THAT(bytesOf(first), ElementsAre(1, 3, 5, 7));
  EXPECT_THAT(bytesOf(second), ElementsAre(2, 4, 6, 8));
}

}  // namespace
}  // namespace zembrit::img
