/*
 * Projects a poster of known shape through a pinhole camera and checks that rectification finds
 * its proportions again, along with the focal length when that is to be estimated. Quads without a
 * usable shape must yield a size of 0 x 0. The warp tests then apply a homography to pixels, once
 * against OpenCV and once on a tiny image where the untouched margin can be seen.
 */
#include <Eigen/Geometry>
#include <gmock/gmock.h>
#include <opencv2/imgproc.hpp>

#include "ostrium/img/Convert.h"
#include "ostrium/img/Rectification.h"
#include "ostrium/img/Warp.h"
#include "testkit/Images.h"
#include "testkit/OpenCvViews.h"

namespace zembrit::img {
namespace {

using namespace testkit;
using Eigen::Matrix3f;
using Eigen::Vector3f;
using testing::FieldsAre;
using Rgba = Quadruple<unsigned char>;

constexpr float kFocal = 960;

/// A poster of 2 x 1, turned about two axes, in a picture of 1000 x 800.
Quad photographedPoster(float pitch, float yaw) {
  const Matrix3f turn =
      (Eigen::AngleAxisf(pitch, Vector3f::UnitX()) * Eigen::AngleAxisf(yaw, Vector3f::UnitY()))
          .matrix();
  const Eigen::Matrix<float, 3, 4> corners{
      {-1, 1, -1, 1}, {-0.5f, -0.5f, 0.5f, 0.5f}, {0, 0, 0, 0}};
  const Eigen::Matrix<float, 3, 4> placed = (turn * corners).colwise() + Vector3f(0.2f, 0.1f, 4);
  return (kFocal * placed.colwise().hnormalized()).colwise() + Eigen::Vector2f(500, 400);
}

RectifiedSize sizeOf(const Quad& quad, int maxSize) {
  Matrix3f H;
  return computeRectifiedSize(quad, 1000, 800, maxSize, kFocal, H);
}

TEST(Rectification, RecoversTheShapeWhicheverWayThePosterLeans) {
  for (const float pitch : {-0.7f, 0.0f, 0.7f}) {
    for (const float yaw : {-0.5f, 0.0f, 0.5f}) {
      // The longer side takes the whole maximum, and the ratio of 2 to 1 gives the other. At zero
      // pitch and yaw opposite edges stay parallel in the picture, so they have no finite
      // vanishing point to work from.
      EXPECT_THAT(sizeOf(photographedPoster(pitch, yaw), 400), FieldsAre(400, 200))
          << pitch << ", " << yaw;
    }
  }
}

TEST(Rectification, CanEstimateTheFocalLength) {
  float f = 1;
  Matrix3f H;
  // Both angles differ from zero, because estimating the focal length needs both pairs of edges to
  // converge. f goes in as 1 and comes out as the estimate, and a width of 100 gives a height of
  // 50.
  const Quad quad = photographedPoster(0.6f, -0.4f);
  EXPECT_NEAR(computeRectificationHomography(quad, 500, 400, f, 100, H, true), 50, 0.01);
  EXPECT_NEAR(f, kFocal, 0.1);
}

TEST(Rectification, ATallQuadIsBoundedByItsHeight) {
  const Quad tall{{100, 200, 100, 200}, {100, 100, 300, 300}};
  float f = kFocal;
  Matrix3f H;
  EXPECT_FALSE(computeRectifyingTransform(tall, 500, 400, f, H, false));
  EXPECT_THAT(computeRectifiedSize(tall, 1000, 800, 500, f, H), FieldsAre(250, 500));
  // H leads from the picture to the rectified image: the lower right corner lands on the full
  // size.
  EXPECT_TRUE((H * Vector3f(200, 300, 1)).hnormalized().isApprox(Eigen::Vector2f(250, 500), 1e-4f));
}

TEST(Rectification, DegenerateInputHasNoSize) {
  // In turn: two corners that coincide, four corners on one line, a NaN, and a coordinate whose
  // square exceeds the range of float.
  for (const Quad& quad :
       {Quad{{1, 1, 0, 9}, {1, 1, 9, 9}}, Quad{{1, 2, 3, 4}, {1, 2, 3, 4}},
        Quad{{0, 9, 0, NAN}, {0, 0, 9, 9}}, Quad{{0, 1e30f, 0, 9}, {0, 0, 9, 9}}}) {
    EXPECT_THAT(sizeOf(quad, 400), FieldsAre(0, 0)) << quad;
  }
  for (const int maxSize : {0, -400, INT32_MAX}) {
    EXPECT_THAT(sizeOf(photographedPoster(0, 0), maxSize), FieldsAre(0, 0)) << maxSize;
  }
}

TEST(Warp, AgreesWithOpenCv) {
  const RgbaImage photo = convertRGBToRGBA(loadRgbPhoto("coffee.jpg"), 200);
  const cv::Matx33f H(1.2f, 0.1f, -60, -0.05f, 0.9f, -30, 0.001f, 0.0005f, 1);
  RgbaImage result = filledImage(300, 160, Rgba{});
  // Matx stores its values by rows and Eigen by columns, hence the transpose.
  projectiveTransformationChecked(photo, 300, 160, Matrix3f(Matrix3f(H.val).transpose()), result);
  cv::Mat expected;
  cv::warpPerspective(asMat(photo), expected, H, {300, 160});
  EXPECT_LE(largestDifference(result, expected), 5);  // OpenCV rounds positions to 1/32 of a pixel.
}

TEST(Warp, LeavesWhatItCannotSampleUntouched) {
  const PairImage white = filledImage<Pair<unsigned char>>(5, 4, {255, 255});
  RgbaImage result = filledImage(5, 4, Rgba{});
  projectiveTransformationChecked_RGB565ToRGBA(white, 5, 4, Matrix3f(Matrix3f::Zero()), result);
  EXPECT_THAT(bytesOf(result), testing::Each(0));

  projectiveTransformationChecked_RGB565ToRGBA(white, 5, 4, Matrix3f(Matrix3f::Identity()), result);
  RgbaImage expected = filledImage(5, 4, Rgba{});
  // Columns 0, 3 and 4 and rows 0, 2 and 3 stay untouched even under the identity, since the check
  // keeps a margin of one pixel before and two after. White in 565 widens to 248, 252, 248.
  expected(1, 1) = expected(2, 1) = {248, 252, 248, 255};
  EXPECT_EQ(bytesOf(result), bytesOf(expected));
}

}  // namespace
}  // namespace zembrit::img
