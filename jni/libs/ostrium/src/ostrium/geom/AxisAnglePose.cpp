/*
 * Converts between a 4x4 rigid matrix, an axis with an angle, and a rotation vector. A matrix
 * first becomes a quaternion, from which the axis and angle are read, while its last column gives
 * the translation.
 */
#include "ostrium/geom/AxisAnglePose.h"

#include <Eigen/Geometry>

#include <cmath>

#include "ostrium/geom/QuaternionPose.h"
#include "ostrium/geom/Transform.h"

namespace zembrit::geom {
namespace {

// Not Eigen's conversion, which folds angles above pi onto the opposite axis.
AxisAngle toAxisAngle(const QuaternionPose& q) {
  // The length is never negative, so atan2 stays in [0, pi]. A quaternion with qz = 0.707 and qw =
  // -0.707 gives 3 pi / 2.
  const float length = Eigen::Vector3f(q.qx, q.qy, q.qz).norm();
  if (length == 0) return {};
  return {q.qx / length, q.qy / length, q.qz / length, 2 * std::atan2(length, q.qw)};
}

}  // namespace

AxisAngle::AxisAngle(const Eigen::Vector3f& rotationVector) : angle(rotationVector.norm()) {
  const Eigen::Vector3f axis = rotationVector * (1 / angle);
  ax = axis.x();
  ay = axis.y();
  az = axis.z();
}

AxisAnglePose::AxisAnglePose(const Eigen::Matrix4f& matrix)
    : AxisAnglePose(toAxisAngle(matrix), matrix(0, 3), matrix(1, 3), matrix(2, 3)) {}

Eigen::Matrix4f AxisAnglePose::toMatrix() const {
  const Eigen::AngleAxisf rotation(angle, Eigen::Vector3f(ax, ay, az));
  return rigidTransform(rotation.toRotationMatrix(), {tx, ty, tz});
}

}  // namespace zembrit::geom
