/*
 * Finds how a photographed rectangle is tilted and computes the homography that straightens it.
 * The quad's vanishing points give the plane's normal, from which computeRectifyingTransform
 * builds a virtual turn of the camera. computeRectificationHomography measures the side ratio in
 * that turned view and fits H to a rectangle of that shape, and computeRectifiedSize calls it once
 * or twice to choose whole pixel sizes.
 */
#include "ostrium/img/Rectification.h"

#include <Eigen/Geometry>

#include <cmath>

#include "ostrium/geom/Homography.h"

namespace zembrit::img {
namespace {

using Eigen::Matrix3f;
using Eigen::Vector2f;
using Eigen::Vector3f;

// The values are column indices into Quad, and the target rectangle below lists its corners in the
// same order.
enum Corner { kTopLeft, kTopRight, kBottomLeft, kBottomRight };

constexpr float kLeastTilt = 0.00001f;
// 2^31 is exact as a float, while the largest int would round up to it; hence the strict
// comparison in isSize.
constexpr float kFirstSizeBeyondInt = 2147483648.0f;

/// Homogeneous, and relative to the principal point.
Eigen::Matrix<float, 3, 4> centredCorners(const Quad& quad, float cx, float cy) {
  return (quad.colwise() - Vector2f(cx, cy)).colwise().homogeneous();
}

float rounded(float size) {
  return std::trunc(size + 0.5f);
}

/// False for NaN.
bool isSize(float size) {
  return size >= 1 && size < kFirstSizeBeyondInt;
}

}  // namespace

bool computeRectifyingTransform(const Quad& quad, float cx, float cy, float& f, Matrix3f& T,
                                bool estimateFocal) {
  const auto corners = centredCorners(quad, cx, cy);
  const auto line = [&](Corner p, Corner q) -> Vector3f {
    // In homogeneous coordinates the cross product of two points is their line, and that of two
    // lines their intersection.
    return corners.col(p).cross(corners.col(q));
  };
  // The vanishing points of the rectangle's two directions.
  const Vector3f across = line(kTopLeft, kTopRight).cross(line(kBottomLeft, kBottomRight));
  const Vector3f down = line(kTopLeft, kBottomLeft).cross(line(kTopRight, kBottomRight));
  if (estimateFocal) {
    // Follows from the two directions being perpendicular. f is replaced even if the function then
    // returns false.
    f = std::sqrt(std::abs(across.head<2>().dot(down.head<2>()) / (across.z() * down.z())));
  }

  const Vector2f tilt = across.cross(down).hnormalized() * f;
  // Has to precede the rotation: without tilt n is (0, 0, 1), and the first two rows would be
  // zero.
  if ((tilt.array().abs() < kLeastTilt).all()) return false;

  // The first two rows are not of unit length. That scales the picture, and so changes no ratio.
  const Vector3f n = Vector3f(tilt.homogeneous()).normalized();
  const Matrix3f rotation{{n.y(), -n.x(), 0},
                          {-n.x() * n.z(), -n.y() * n.z(), n.x() * n.x() + n.y() * n.y()},
                          {n.x(), n.y(), n.z()}};
  T = Vector3f(f, f, 1).asDiagonal() * rotation * Vector3f(1 / f, 1 / f, 1).asDiagonal();
  return true;
}

float computeRectificationHomography(const Quad& quad, float cx, float cy, float& f, float width,
                                     Matrix3f& H, bool estimateFocal) {
  // Stays the identity when the quad already faces the camera, so its sides are then measured as
  // they are.
  Matrix3f T = Matrix3f::Identity();
  computeRectifyingTransform(quad, cx, cy, f, T, estimateFocal);
  const Quad faced = (T * centredCorners(quad, cx, cy)).colwise().hnormalized();
  const auto sideTo = [&](Corner corner) {
    return (faced.col(kTopLeft) - faced.col(corner)).norm();
  };
  const float height = width * sideTo(kBottomLeft) / sideTo(kTopRight);

  const Quad rectangle{{0, width, 0, width}, {0, 0, height, height}};
  // T served only for the ratio. H is fitted to the original corners and so takes picture
  // coordinates, not centred ones.
  estim::homogr::computeHomography4Point(quad, rectangle, H, estim::homogr::SolverType::SVD);
  return height;
}

RectifiedSize computeRectifiedSize(const Quad& quad, int pictureWidth, int pictureHeight,
                                   int maxSize, float f, Matrix3f& H) {
  const auto heightAt = [&](float width) {
    return rounded(computeRectificationHomography(quad, 0.5f * pictureWidth, 0.5f * pictureHeight,
                                                  f, width, H, false));
  };
  auto width = static_cast<float>(maxSize);
  float height = heightAt(width);
  // For maxSize 100 and a rectangle three times as high as wide, the width becomes 33 and the
  // height 99. The second call also refits H to that size.
  if (height > width) {
    width = rounded(width / height * width);
    height = heightAt(width);
  }
  if (!isSize(width) || !isSize(height) || !H.allFinite()) return {};
  return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace zembrit::img
