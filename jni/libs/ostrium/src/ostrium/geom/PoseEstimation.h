#pragma once

#include <Eigen/Core>

#include <string>
#include <vector>

#include "ostrium/geom/EulerPose.h"
#include "ostrium/geom/QuaternionPose.h"

// The pose of an object from points on it and their places in the image, by Levenberg-Marquardt on
// the reprojection error.

namespace zembrit::geom {

template <typename T>
using CameraMatrix = Eigen::Matrix<T, 3, 4>;

/// Looks along -z with y up, while image y grows downwards: hence the sign of fx.
inline CameraMatrix<float> pinholeCamera(float fx, float fy, float cx, float cy) {
  return CameraMatrix<float>{{-fx, 0, cx, 0}, {0, fy, cy, 0}, {0, 0, 1, 0}};
}

using ObjectPoints = std::vector<Eigen::Vector3d>;
using ImagePoints = std::vector<Eigen::Vector2d>;

struct PoseEstimationStatistics {
  float fnorm = -1;  ///< The length of the residual vector, in pixels.
  float gnorm = -1;  ///< The solver's last gradient measure.
  int nfev = -1;     ///< Evaluations of the residuals.
  int njev = -1;     ///< Evaluations of the Jacobian.
  int iter = -1;
};

/// Refines `pose` in place and returns the solver's status. Needs three pairs to do anything.
int estimatePoseEuler(const ObjectPoints& points3d, const ImagePoints& points2d,
                      const CameraMatrix<double>& camera, EulerPose& pose,
                      PoseEstimationStatistics* statistics = nullptr);

/// The same with numerical derivatives. Needs four pairs; the quaternion is not renormalised.
int estimatePoseQuaternion(const ObjectPoints& points3d, const ImagePoints& points2d,
                           const CameraMatrix<double>& camera, QuaternionPose& pose,
                           PoseEstimationStatistics* statistics = nullptr);

/// Empty for what is no status.
std::string levenbergMarquardtStatusToString(int status);

}  // namespace zembrit::geom
