#include "ostrium/geom/PlanarPose.h"

#include <Eigen/Geometry>

#include <cmath>
#include <numbers>

#include "ostrium/geom/Homography.h"
#include "ostrium/geom/Transform.h"

namespace zembrit::geom {
namespace {

namespace homogr = estim::homogr;

constexpr float kMaxStartRoll = 50;  // Radians: a pose that has spun this far has run away.

// Residuals this close, in pixels, tell two fits apart no better than rounding does.
constexpr float kEqualResiduals = 1e-4f;

bool resetUnusableStart(EulerPose& pose, float distance) {
  const bool badRoll = !(std::abs(pose.rz) <= kMaxStartRoll);
  const bool badPlace = pose.tz >= kNearestStartDepth;
  if (badRoll) pose.rz = 0;
  if (badPlace) pose = {pose.rx, pose.ry, pose.rz, 0, 0, -distance};
  return badRoll || badPlace;
}

// From the object's plane to the image. Three points fix only an affine map.
Eigen::Matrix3d planeToImage(const ObjectPoints& points3d, const ImagePoints& points2d) {
  const auto count = static_cast<int>(points3d.size());
  homogr::PointSet<double> from = Eigen::Matrix2Xd::Zero(2, std::max(count, 4));
  homogr::PointSet<double> to = from;
  for (int i = 0; i < count; ++i) {
    from.col(i) = points3d[i].head<2>();
    to.col(i) = points2d[i];
  }
  Eigen::Matrix3d H;
  if (count < 4) {
    homogr::computeAffine3Point(from, to, H);
  } else {
    homogr::computeHomographyNormalized(from, to, H, homogr::SolverType::SVD);
  }
  return H;
}

// Without the camera, the homography's columns are the object's x axis, y axis and origin, up to
// one common factor.
EulerPose closedFormPose(const Eigen::Matrix3d& homography, const CameraMatrix<double>& camera) {
  Eigen::Matrix3d columns = camera.leftCols<3>().inverse() * homography;
  const double scale = (columns.col(0).norm() + columns.col(1).norm()) / 2;
  columns /= columns(2, 2) < 0 ? scale : -scale;

  // The sum and the difference of two unit vectors are perpendicular even if the two are not.
  const Eigen::Vector3d x = columns.col(0).normalized();
  const Eigen::Vector3d y = columns.col(1).normalized();
  const Eigen::Vector3d sum = (x + y).normalized() / std::numbers::sqrt2;
  const Eigen::Vector3d difference = (x - y).normalized() / std::numbers::sqrt2;
  Eigen::Matrix3d rotation;
  rotation << sum + difference, sum - difference, (sum + difference).cross(sum - difference);
  return EulerPose(rigidTransform(rotation.cast<float>(), columns.col(2).cast<float>()));
}

}  // namespace

float estimatePlanarPose(const ObjectPoints& points3d, const ImagePoints& points2d,
                         const CameraMatrix<double>& camera, float startDistance, EulerPose& pose) {
  const auto refine = [&](EulerPose& start) {
    PoseEstimationStatistics statistics;
    estimatePoseEuler(points3d, points2d, camera, start, &statistics);
    return statistics.fnorm;
  };
  const bool wasReset = resetUnusableStart(pose, startDistance);
  const float residual = refine(pose);
  if (!wasReset) return residual;

  EulerPose direct = closedFormPose(planeToImage(points3d, points2d), camera);
  const float directResidual = refine(direct);
  // A tie goes to the closed form, which is in front of the camera and has not spun about.
  if (!std::isfinite(directResidual) || residual < directResidual - kEqualResiduals) {
    return residual;
  }
  pose = direct;
  return directResidual;
}

}  // namespace zembrit::geom
