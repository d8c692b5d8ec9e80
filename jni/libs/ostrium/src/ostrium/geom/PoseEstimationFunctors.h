#pragma once

#include "ostrium/geom/PoseEstimation.h"

// The reprojection error in the shape that Eigen's Levenberg-Marquardt solver asks for.

namespace zembrit::geom {

/// Two residuals, x and y in pixels, for each pair. The points and the camera must outlive it.
class ReprojectionFunctor {
 public:
  using Scalar = double;
  using InputType = Eigen::VectorXd;
  using ValueType = Eigen::VectorXd;
  using JacobianType = Eigen::MatrixXd;
  enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };

  ReprojectionFunctor(const ObjectPoints& points3d, const ImagePoints& points2d,
                      const CameraMatrix<double>& camera);

  int values() const { return 2 * static_cast<int>(points3d_.size()); }

 protected:
  /// The camera matrix times a pose.
  CameraMatrix<double> projection(const Eigen::Matrix3d& rotation,
                                  const Eigen::Vector3d& translation) const;
  void evaluate(const CameraMatrix<double>& projection, Eigen::VectorXd& residuals) const;

  const ObjectPoints& points3d_;
  const ImagePoints& points2d_;
  const CameraMatrix<double>& camera_;
};

/// Over rx, ry, rz, tx, ty, tz.
class EulerPoseFunctor : public ReprojectionFunctor {
 public:
  using ReprojectionFunctor::ReprojectionFunctor;
  int inputs() const { return 6; }
  int operator()(const Eigen::VectorXd& pose, Eigen::VectorXd& residuals) const;
  int df(const Eigen::VectorXd& pose, Eigen::MatrixXd& jacobian) const;
};

/// Over qw, qx, qy, qz, tx, ty, tz.
class QuaternionPoseFunctor : public ReprojectionFunctor {
 public:
  using ReprojectionFunctor::ReprojectionFunctor;
  int inputs() const { return 7; }
  int operator()(const Eigen::VectorXd& pose, Eigen::VectorXd& residuals) const;
};

/// Rx(rx) Ry(ry) Rz(rz) and its derivative by each angle.
void eulerRotationWithDerivatives(double rx, double ry, double rz, Eigen::Matrix3d& rotation,
                                  Eigen::Matrix3d& byRx, Eigen::Matrix3d& byRy,
                                  Eigen::Matrix3d& byRz);

}  // namespace zembrit::geom
