/*
 * Refines a homography by giving its nine entries to Eigen's Levenberg-Marquardt solver, with
 * HomographyErrorFunctor supplying the residuals and their derivatives. The matrix is flattened
 * row by row, as the functor reads it, and must be folded back in the same order.
 */
#include "trevik/estim/homogr/Refinement.h"

#include <unsupported/Eigen/NonLinearOptimization>

#include "trevik/estim/homogr/HomographyErrorFunctor.h"

namespace zembrit::estim::homogr {
namespace {

// The solver stops when one of these is reached.
constexpr double kRelativeReduction = 5e-4;
constexpr double kRelativeStep = 5e-6;
constexpr double kGradientCosine = 0.01;

}  // namespace

template <typename T>
Eigen::Matrix3<T> refineHomographyLM(const Correspondences& correspondences,
                                     const Eigen::Matrix3<T>& H, const InlierList& inliers) {
  // `H(2, 2)` must not be zero. All nine entries stay free afterwards, so the last one may move
  // away from 1.
  Eigen::VectorX<T> parameters = H.template reshaped<Eigen::RowMajor>() * (1 / H(2, 2));
  HomographyErrorFunctor<T> functor(correspondences, inliers);
  Eigen::LevenbergMarquardt<HomographyErrorFunctor<T>, T> solver(functor);
  solver.parameters.ftol = static_cast<T>(kRelativeReduction);
  solver.parameters.xtol = static_cast<T>(kRelativeStep);
  solver.parameters.gtol = static_cast<T>(kGradientCosine);
  // Eigen rejects a problem with fewer residuals than parameters before it changes them, so the
  // starting values then come back.
  solver.minimize(parameters);
  return parameters.template reshaped<Eigen::RowMajor>(3, 3);
}

template Eigen::Matrix3<float> refineHomographyLM(const Correspondences&,
                                                  const Eigen::Matrix3<float>&, const InlierList&);
template Eigen::Matrix3<double> refineHomographyLM(const Correspondences&,
                                                   const Eigen::Matrix3<double>&,
                                                   const InlierList&);

}  // namespace zembrit::estim::homogr
