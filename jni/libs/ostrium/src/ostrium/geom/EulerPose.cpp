/*
 * Converts a pose between three angles with a translation and a 4x4 matrix, and blends two poses
 * value by value.
 */
#include "ostrium/geom/EulerPose.h"

#include <cmath>
#include <numbers>

#include "ostrium/geom/Transform.h"

namespace zembrit::geom {
namespace {

constexpr float kGimbalLockTolerance = 1e-5f;  // On sin(ry).
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

}  // namespace

void EulerPose::fromMatrix(const Eigen::Matrix4f& matrix) {
  // For Rx Ry Rz this entry is sin(ry) alone. The other angles come from entries that share the
  // factor cos(ry), which vanishes at a quarter turn.
  const float sinY = matrix(0, 2);
  if (std::abs(sinY - 1) < kGimbalLockTolerance) {
    rx = 0;
    ry = kQuarterTurn;
    // Here the entries are the sine and cosine of rx + rz. In the opposite case below they are
    // those of rz - rx.
    rz = std::atan2(matrix(2, 1), matrix(1, 1));
  } else if (std::abs(sinY + 1) < kGimbalLockTolerance) {
    rx = 0;
    ry = -kQuarterTurn;
    rz = std::atan2(matrix(1, 0), matrix(2, 0));
  } else {
    rx = std::atan2(-matrix(1, 2), matrix(2, 2));
    ry = std::asin(sinY);
    rz = std::atan2(-matrix(0, 1), matrix(0, 0));
  }
  tx = matrix(0, 3);
  ty = matrix(1, 3);
  tz = matrix(2, 3);
}

Eigen::Matrix4f EulerPose::toMatrix() const {
  return rigidTransform(eulerToRotation(rx, ry, rz), {tx, ty, tz});
}

EulerPose& EulerPose::interpolate(const EulerPose& other, float weight, EulerPose& out) const {
  for (const auto value : {&EulerPose::rx, &EulerPose::ry, &EulerPose::rz, &EulerPose::tx,
                           &EulerPose::ty, &EulerPose::tz}) {
    // Each value is read before it is written, so `out` may be either input.
    out.*value = this->*value * weight + other.*value * (1 - weight);
  }
  return out;
}

}  // namespace zembrit::geom
