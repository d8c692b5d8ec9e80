/*
 * Computes how far the projected points fall from their measured places, and for Euler angles also
 * how that changes with each pose parameter. Each functor turns its parameter vector into a
 * rotation and a translation, the base class folds these into one 3x4 matrix, and that matrix
 * projects all the points. Residuals and Jacobian rows are laid out alike, x then y for each pair,
 * and must stay so for the solver to match them.
 */
#include "ostrium/geom/PoseEstimationFunctors.h"

#include <Eigen/Geometry>

#include "ostrium/geom/Transform.h"
#include "ostrium/log/Failure.h"

namespace zembrit::geom {
namespace {

// The derivative of a rotation about a unit axis is the cross product with that axis.
Eigen::Matrix3d turned(const Eigen::Matrix3d& rotation, const Eigen::Vector3d& axis) {
  // Crossing the other way round flips the sign: -(column x axis) is axis x column.
  return -rotation.colwise().cross(axis);
}

}  // namespace

ReprojectionFunctor::ReprojectionFunctor(const ObjectPoints& points3d, const ImagePoints& points2d,
                                         const CameraMatrix<double>& camera)
    : points3d_(points3d), points2d_(points2d), camera_(camera) {
  // The loops run over the 3D points and use the same index for the 2D ones, so the lengths must
  // agree.
  OSTRIUM_FORCED_ASSERT(points3d.size() == points2d.size());
}

CameraMatrix<double> ReprojectionFunctor::projection(const Eigen::Matrix3d& rotation,
                                                     const Eigen::Vector3d& translation) const {
  CameraMatrix<double> product;
  // The product of the camera with the 4x4 pose, in two blocks. The camera's fourth column meets
  // only the 1 below the translation, so it does not touch the rotation part.
  product << camera_.leftCols<3>() * rotation, camera_ * translation.homogeneous();
  return product;
}

void ReprojectionFunctor::evaluate(const CameraMatrix<double>& projection,
                                   Eigen::VectorXd& residuals) const {
  residuals.resize(values());
  for (int i = 0; i < std::ssize(points3d_); ++i) {
    const Eigen::Vector3d projected = projection * points3d_[i].homogeneous();
    // The division by the third coordinate has no guard: a point in the plane of the camera's
    // centre gives a residual that is not finite.
    residuals.segment<2>(2 * i) = projected.hnormalized() - points2d_[i];
  }
}

int EulerPoseFunctor::operator()(const Eigen::VectorXd& pose, Eigen::VectorXd& residuals) const {
  evaluate(projection(eulerToRotation(pose[0], pose[1], pose[2]), pose.tail<3>()), residuals);
  // Zero lets the solver go on; a negative value would stop it with UserAsked.
  return 0;
}

int EulerPoseFunctor::df(const Eigen::VectorXd& pose, Eigen::MatrixXd& jacobian) const {
  Eigen::Matrix3d rotation, byRx, byRy, byRz;
  eulerRotationWithDerivatives(pose[0], pose[1], pose[2], rotation, byRx, byRy, byRz);
  const CameraMatrix<double> toImage = projection(rotation, pose.tail<3>());

  jacobian.resize(values(), inputs());
  for (int i = 0; i < std::ssize(points3d_); ++i) {
    const Eigen::Vector3d& point = points3d_[i];
    Eigen::Matrix<double, 3, 6> motion;
    // How the point moves in front of the camera: a column for each angle, then the identity,
    // since a step in the translation moves each point by that same step. The columns keep the
    // order of the pose vector.
    motion << byRx * point, byRy * point, byRz * point, Eigen::Matrix3d::Identity();
    const Eigen::Matrix<double, 3, 6> change = camera_.leftCols<3>() * motion;
    const Eigen::Vector3d projected = toImage * point.homogeneous();
    const double w = projected.z();
    // The quotient rule for u / w, for both image axes at once. With u = 4, w = 2, u changing by 1
    // and w by 0, the entry is (1 * 2 - 4 * 0) / 4 = 0.5.
    jacobian.middleRows<2>(2 * i) =
        (change.topRows<2>() * w - projected.head<2>() * change.row(2)) / (w * w);
  }
  return 0;
}

int QuaternionPoseFunctor::operator()(const Eigen::VectorXd& pose,
                                      Eigen::VectorXd& residuals) const {
  // Dividing by the length here leaves the solver's four numbers free: scaling them all changes no
  // residual. A zero quaternion gives NaN. Eigen's constructor takes w first, as the vector does.
  const Eigen::Vector4d q = pose.head<4>() / pose.head<4>().norm();
  const Eigen::Quaterniond rotation(q[0], q[1], q[2], q[3]);
  evaluate(projection(rotation.toRotationMatrix(), pose.tail<3>()), residuals);
  return 0;
}

void eulerRotationWithDerivatives(double rx, double ry, double rz, Eigen::Matrix3d& rotation,
                                  Eigen::Matrix3d& byRx, Eigen::Matrix3d& byRy,
                                  Eigen::Matrix3d& byRz) {
  rotation = eulerToRotation(rx, ry, rz);
  // Each axis as the rotations before it have left it.
  byRx = turned(rotation, Eigen::Vector3d::UnitX());
  // The y axis after Rx; with rx = 0 it is still (0, 1, 0).
  byRy = turned(rotation, {0, std::cos(rx), std::sin(rx)});
  // Rz leaves the z axis alone, so the third column of the whole product is already that axis
  // after Rx and Ry.
  byRz = turned(rotation, rotation.col(2));
}

}  // namespace zembrit::geom
