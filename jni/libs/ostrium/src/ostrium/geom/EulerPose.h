#pragma once

#include <Eigen/Core>

namespace zembrit::geom {

/// The rotation Rx(rx) Ry(ry) Rz(rz) in radians, followed by a translation.
struct EulerPose {
  float rx = 0, ry = 0, rz = 0;
  float tx = 0, ty = 0, tz = 0;

  EulerPose() = default;
  EulerPose(float rx, float ry, float rz, float tx, float ty, float tz)
      : rx(rx), ry(ry), rz(rz), tx(tx), ty(ty), tz(tz) {}
  explicit EulerPose(const Eigen::Matrix4f& matrix) { fromMatrix(matrix); }

  bool operator==(const EulerPose&) const = default;
  EulerPose copy() const { return *this; }

  /// At ry = +-pi/2, where x and z turn about one axis, rx becomes 0 and rz takes all of the turn.
  void fromMatrix(const Eigen::Matrix4f& matrix);
  Eigen::Matrix4f toMatrix() const;

  /// Blends all six values as plain numbers, without wrapping the angles. A weight of 1 gives THIS
  /// pose, 0 the other. Returns `out`.
  EulerPose& interpolate(const EulerPose& other, float weight, EulerPose& out) const;
};

}  // namespace zembrit::geom
