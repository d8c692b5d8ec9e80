#pragma once

#include "trevik/estim/Correspondences.h"

namespace zembrit::estim::homogr {

/// The Sampson error of each inlier, which is a squared distance, as a function of the homography's
/// nine entries row by row, in the shape that Eigen's Levenberg-Marquardt solver asks for.
template <typename T>
class HomographyErrorFunctor {
 public:
  /// Both must outlive the functor.
  HomographyErrorFunctor(const Correspondences& correspondences, const InlierList& inliers)
      : correspondences_(correspondences), inliers_(inliers) {}

  int inputs() const { return 9; }
  int values() const { return static_cast<int>(inliers_.size()); }

  int operator()(const Eigen::VectorX<T>& parameters, Eigen::VectorX<T>& residuals) const;
  int df(const Eigen::VectorX<T>& parameters, Eigen::MatrixX<T>& jacobian) const;

 private:
  const Correspondences& correspondences_;
  const InlierList& inliers_;
};

}  // namespace zembrit::estim::homogr
