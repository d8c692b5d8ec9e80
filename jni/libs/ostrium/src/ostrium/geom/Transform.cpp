/*
 * Builds rotation, translation and scale matrices for column vectors, with angles in radians.
 * Rotations are made as 3x3 blocks and rigidTransform() sets them into 4x4 matrices, whose last
 * row stays 0, 0, 0, 1.
 */
#include "ostrium/geom/Transform.h"

#include <Eigen/LU>

#include <cmath>

namespace zembrit::geom {
namespace {

// The product Rx Ry Rz written out, so a vector is turned about z first. With rz a quarter turn
// and the others 0, the first column is (0, 1, 0): x goes to y. eulerRotationWithDerivatives()
// relies on this order.
template <typename T>
Eigen::Matrix3<T> composeEuler(T rx, T ry, T rz) {
  const T sa = std::sin(rx), ca = std::cos(rx);
  const T sb = std::sin(ry), cb = std::cos(ry);
  const T sc = std::sin(rz), cc = std::cos(rz);
  return Eigen::Matrix3<T>{{cb * cc, -cb * sc, sb},
                           {ca * sc + sa * sb * cc, ca * cc - sa * sb * sc, -sa * cb},
                           {sa * sc - ca * sb * cc, sa * cc + ca * sb * sc, ca * cb}};
}

}  // namespace

Eigen::Matrix3f axisRotation(Axis axis, float angle) {
  // The two other axes in cyclic order, so that a positive angle turns `from` towards `to` about
  // each axis. Axis value 2 gives 0 and 1; value 1 gives 2 and 0.
  const int from = (static_cast<int>(axis) + 1) % 3;
  const int to = (static_cast<int>(axis) + 2) % 3;
  Eigen::Matrix3f rotation = Eigen::Matrix3f::Identity();
  rotation(from, from) = rotation(to, to) = std::cos(angle);
  rotation(to, from) = std::sin(angle);
  rotation(from, to) = -std::sin(angle);
  return rotation;
}

Eigen::Matrix3f eulerToRotation(float rx, float ry, float rz) {
  return composeEuler(rx, ry, rz);
}

Eigen::Matrix3d eulerToRotation(double rx, double ry, double rz) {
  return composeEuler(rx, ry, rz);
}

Eigen::Matrix4f rigidTransform(const Eigen::Matrix3f& rotation,
                               const Eigen::Vector3f& translation) {
  Eigen::Matrix4f transform = Eigen::Matrix4f::Identity();
  transform.topLeftCorner<3, 3>() = rotation;
  transform.topRightCorner<3, 1>() = translation;
  return transform;
}

Eigen::Matrix4f translationMatrix(float x, float y, float z) {
  return rigidTransform(Eigen::Matrix3f::Identity(), {x, y, z});
}

Eigen::Matrix4f scaleMatrix(float x, float y, float z) {
  // The last entry stays 1, so a point's homogeneous coordinate is not scaled.
  return Eigen::Vector4f(x, y, z, 1).asDiagonal();
}

Eigen::Matrix4f scaleMatrix(float factor) {
  return scaleMatrix(factor, factor, factor);
}

Eigen::Matrix4f rotationMatrix(Axis axis, float angle) {
  constexpr float kNegligibleAngle = 1e-6f;
  // Gives an exact identity for tiny angles, dropping sines of 1e-6 at most. A NaN angle fails the
  // comparison and goes on into the matrix.
  if (std::abs(angle) <= kNegligibleAngle) return Eigen::Matrix4f::Identity();
  return rigidTransform(axisRotation(axis, angle));
}

Eigen::Matrix4f inverted(const Eigen::Matrix4f& matrix) {
  // The general inverse, which also undoes scaling; transposing the rotation would do for rigid
  // transforms only. The matrix must be invertible, which a scale with a factor of 0 is not.
  return matrix.inverse();
}

}  // namespace zembrit::geom
