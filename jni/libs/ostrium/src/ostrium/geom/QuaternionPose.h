#pragma once

#include <Eigen/Core>

namespace zembrit::geom {

/// A QuaternionPose in the order that Java uses.
struct QuaternionPoseWXYZ {
  float qw = 1, qx = 0, qy = 0, qz = 0;
  float tx = 0, ty = 0, tz = 0;
};

/// A rotation quaternion, not necessarily of length 1, followed by a translation.
struct QuaternionPose {
  float qx = 0, qy = 0, qz = 0, qw = 1;
  float tx = 0, ty = 0, tz = 0;

  QuaternionPose() = default;
  QuaternionPose(float qx, float qy, float qz, float qw, float tx, float ty, float tz)
      : qx(qx), qy(qy), qz(qz), qw(qw), tx(tx), ty(ty), tz(tz) {}
  QuaternionPose(const QuaternionPoseWXYZ& pose)
      : QuaternionPose(pose.qx, pose.qy, pose.qz, pose.qw, pose.tx, pose.ty, pose.tz) {}
  /// Does not normalise the quaternion.
  QuaternionPose(const Eigen::Matrix4f& matrix);

  operator QuaternionPoseWXYZ() const { return {qw, qx, qy, qz, tx, ty, tz}; }

  /// The same pose with a quaternion of length 1. A zero quaternion gives NaN.
  QuaternionPose normalized() const;

  /// Normalises first.
  Eigen::Matrix4f toMatrix() const;
};

/// Interpolates the rotation along the shorter arc and the translation along a line. t = 1 gives
/// `a`, t = 0 gives `b`.
void slerp(const QuaternionPose& a, const QuaternionPose& b, float t, QuaternionPose& out);

}  // namespace zembrit::geom
