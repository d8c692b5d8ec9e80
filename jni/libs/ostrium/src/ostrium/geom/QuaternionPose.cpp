/*
 * Converts between quaternion poses and 4x4 matrices, and blends two poses. Lengths are corrected
 * only on the way to a matrix; the blend takes its quaternions as they are.
 */
#include "ostrium/geom/QuaternionPose.h"

#include <Eigen/Geometry>

#include <cmath>
#include <limits>

#include "ostrium/geom/Transform.h"

namespace zembrit::geom {
namespace {

// From this cosine on the arc is too short to divide by its sine.
constexpr float kLinearBlendCosine = 1 - std::numeric_limits<float>::epsilon();

}  // namespace

// Reads the upper left block as a pure rotation, so a matrix that also scales does not fit. The
// bottom row is ignored.
QuaternionPose::QuaternionPose(const Eigen::Matrix4f& matrix) {
  const Eigen::Quaternionf q(matrix.topLeftCorner<3, 3>());
  *this = {q.x(), q.y(), q.z(), q.w(), matrix(0, 3), matrix(1, 3), matrix(2, 3)};
}

QuaternionPose QuaternionPose::normalized() const {
  const float length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  return {qx / length, qy / length, qz / length, qw / length, tx, ty, tz};
}

Eigen::Matrix4f QuaternionPose::toMatrix() const {
  // toRotationMatrix() gives a rotation only for a quaternion of length 1.
  const QuaternionPose unit = normalized();
  const Eigen::Quaternionf rotation(unit.qw, unit.qx, unit.qy, unit.qz);
  return rigidTransform(rotation.toRotationMatrix(), {tx, ty, tz});
}

void slerp(const QuaternionPose& a, const QuaternionPose& b, float t, QuaternionPose& out) {
  // The cosine of the angle between the quaternions, provided that both have length 1.
  const float cosine = a.qx * b.qx + a.qy * b.qy + a.qz * b.qz + a.qw * b.qw;
  float weightA = t;
  float weightB = 1 - t;
  // The linear weights also serve when rounding lifts the cosine above 1, where acos would give
  // NaN.
  if (std::abs(cosine) < kLinearBlendCosine) {
    const float arc = std::acos(std::abs(cosine));
    weightA = std::sin(t * arc) / std::sin(arc);
    weightB = std::sin((1 - t) * arc) / std::sin(arc);
  }
  // q and -q are the same rotation, so turning b's sign takes the shorter way. For a cosine of
  // -0.5 and t = 0.5 the arc is 60 degrees and the weights are 0.577 and -0.577.
  if (cosine < 0) weightB = -weightB;

  const auto turn = [&](float fromA, float fromB) { return weightA * fromA + weightB * fromB; };
  const auto move = [&](float fromA, float fromB) { return t * fromA + (1 - t) * fromB; };
  // The new pose is complete before it is assigned, so `out` may be `a` or `b`.
  out = {turn(a.qx, b.qx), turn(a.qy, b.qy), turn(a.qz, b.qz), turn(a.qw, b.qw),
         move(a.tx, b.tx), move(a.ty, b.ty), move(a.tz, b.tz)};
}

}  // namespace zembrit::geom
