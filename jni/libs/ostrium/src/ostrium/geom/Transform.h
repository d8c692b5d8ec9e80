#pragma once

#include <Eigen/Core>

// Matrices are column-major and act on column vectors; angles are in radians.

namespace zembrit::geom {

enum class Axis { X, Y, Z };

/// The right-handed rotation about a coordinate axis.
Eigen::Matrix3f axisRotation(Axis axis, float angle);

/// Rx(rx) Ry(ry) Rz(rz): the rotation about z acts first.
Eigen::Matrix3f eulerToRotation(float rx, float ry, float rz);
Eigen::Matrix3d eulerToRotation(double rx, double ry, double rz);

/// The 4x4 matrix that rotates and then translates.
Eigen::Matrix4f rigidTransform(const Eigen::Matrix3f& rotation,
                               const Eigen::Vector3f& translation = Eigen::Vector3f::Zero());

Eigen::Matrix4f translationMatrix(float x, float y, float z);
Eigen::Matrix4f scaleMatrix(float x, float y, float z);
Eigen::Matrix4f scaleMatrix(float factor);

/// `axisRotation` as a 4x4 matrix; exactly the identity for an angle within 1e-6 of 0.
Eigen::Matrix4f rotationMatrix(Axis axis, float angle);

/// The general inverse. That of a singular matrix is not finite.
Eigen::Matrix4f inverted(const Eigen::Matrix4f& matrix);

}  // namespace zembrit::geom
