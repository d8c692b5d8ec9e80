#pragma once

#include <Eigen/Core>

namespace zembrit::geom {

/// A rotation by `angle` radians about a unit axis.
struct AxisAngle {
  float ax = 1, ay = 0, az = 0;
  float angle = 0;

  AxisAngle() = default;
  AxisAngle(float ax, float ay, float az, float angle) : ax(ax), ay(ay), az(az), angle(angle) {}
  /// From axis times angle. The zero vector gives angle 0 and an axis that is not finite.
  explicit AxisAngle(const Eigen::Vector3f& rotationVector);

  Eigen::Vector3f toRotationVector() const { return Eigen::Vector3f(ax, ay, az) * angle; }
};

/// Axis times angle, followed by a translation.
struct RotationVectorPose {
  float vx = 0, vy = 0, vz = 0;
  float tx = 0, ty = 0, tz = 0;
};

/// An AxisAngle followed by a translation.
struct AxisAnglePose : AxisAngle {
  float tx = 0, ty = 0, tz = 0;

  AxisAnglePose() = default;
  AxisAnglePose(const AxisAngle& rotation, float tx, float ty, float tz)
      : AxisAngle(rotation), tx(tx), ty(ty), tz(tz) {}
  AxisAnglePose(const RotationVectorPose& pose)
      : AxisAnglePose(AxisAngle(Eigen::Vector3f(pose.vx, pose.vy, pose.vz)), pose.tx, pose.ty,
                      pose.tz) {}
  /// The angle lies in [0, 2 pi]. The identity gives angle 0 about x.
  AxisAnglePose(const Eigen::Matrix4f& matrix);

  operator RotationVectorPose() const { return {ax * angle, ay * angle, az * angle, tx, ty, tz}; }

  /// Takes the axis as it is, without normalising it.
  Eigen::Matrix4f toMatrix() const;
};

}  // namespace zembrit::geom
