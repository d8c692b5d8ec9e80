/*
 * Turns a starting pose into a vector of doubles, lets Eigen's Levenberg-Marquardt solver improve
 * it and writes the result back as floats. The Euler and the quaternion road share one helper and
 * differ in their functor, which computes the residuals. The order of the numbers in the vector is
 * a contract with that functor. The pose is overwritten whatever the status, so callers judge the
 * result by the status or the statistics.
 */
#include "ostrium/geom/PoseEstimation.h"

#include <unsupported/Eigen/NonLinearOptimization>

#include <array>

#include "ostrium/geom/PoseEstimationFunctors.h"

namespace zembrit::geom {
namespace {

// With the solver's default settings.
template <typename Functor>
int minimize(Functor functor, Eigen::VectorXd& parameters, PoseEstimationStatistics* statistics) {
  Eigen::LevenbergMarquardt<Functor> solver(functor);
  const int status = solver.minimize(parameters);
  if (statistics) {
    *statistics = {static_cast<float>(solver.fnorm), static_cast<float>(solver.gnorm),
                   static_cast<int>(solver.nfev), static_cast<int>(solver.njev),
                   static_cast<int>(solver.iter)};
  }
  return status;
}

}  // namespace

int estimatePoseEuler(const ObjectPoints& points3d, const ImagePoints& points2d,
                      const CameraMatrix<double>& camera, EulerPose& pose,
                      PoseEstimationStatistics* statistics) {
  // The solver needs at least as many residuals as unknowns: three pairs give 6 for these six.
  // With fewer it returns ImproperInputParameters and leaves the parameters as they were.
  Eigen::VectorXd parameters{{pose.rx, pose.ry, pose.rz, pose.tx, pose.ty, pose.tz}};
  const int status = minimize(EulerPoseFunctor(points3d, points2d, camera), parameters, statistics);
  const Eigen::VectorXf p = parameters.cast<float>();
  pose = {p[0], p[1], p[2], p[3], p[4], p[5]};
  return status;
}

int estimatePoseQuaternion(const ObjectPoints& points3d, const ImagePoints& points2d,
                           const CameraMatrix<double>& camera, QuaternionPose& pose,
                           PoseEstimationStatistics* statistics) {
  Eigen::VectorXd parameters{{pose.qw, pose.qx, pose.qy, pose.qz, pose.tx, pose.ty, pose.tz}};
  // Supplies the df() that QuaternionPoseFunctor lacks, by forward differences. Its evaluations
  // are counted in nfev, not in njev.
  const Eigen::NumericalDiff<QuaternionPoseFunctor> functor(
      QuaternionPoseFunctor(points3d, points2d, camera));
  const int status = minimize(functor, parameters, statistics);
  const Eigen::VectorXf p = parameters.cast<float>();
  // Goes through the WXYZ struct because the vector has qw first, while QuaternionPose's own
  // constructor takes qx first.
  pose = QuaternionPoseWXYZ{p[0], p[1], p[2], p[3], p[4], p[5], p[6]};
  return status;
}

std::string levenbergMarquardtStatusToString(int status) {
  namespace lm = Eigen::LevenbergMarquardtSpace;
  // Must follow the order of Eigen's enum, which starts at NotStarted = -2: status 1 becomes index
  // 1 + 2 = 3, RelativeReductionTooSmall.
  constexpr std::array kNames{"NotStarted",
                              "Running",
                              "ImproperInputParameters",
                              "RelativeReductionTooSmall",
                              "RelativeErrorTooSmall",
                              "RelativeErrorAndReductionTooSmall",
                              "CosinusTooSmall",
                              "TooManyFunctionEvaluation",
                              "FtolTooSmall",
                              "XtolTooSmall",
                              "GtolTooSmall",
                              "UserAsked"};
  if (status < lm::NotStarted || status > lm::UserAsked) return "";
  return kNames[status - lm::NotStarted];
}

}  // namespace zembrit::geom
