#pragma once

#include <Eigen/Core>

#include <type_traits>

// Linear solvers for the homography H that maps the points `from` onto the points `to`, in float
// and in double. H(2, 2) is exactly 1. Nothing is reported: degenerate points give entries that are
// meaningless or not finite, and the caller judges.

namespace zembrit::estim::homogr {

enum class SolverType : int {
  SmallestEigenvector,
  SVD,
  /// Four points only. Fastest, but it does not pivot, and so fails when the first and the third
  /// point of `from` have the same x.
  ClosedForm,
};

// One point a column. The scalar type of a call is deduced from its other arguments.
template <typename T>
using FourPoints = std::type_identity_t<Eigen::Matrix<T, 2, 4>>;
template <typename T>
using PointSet = std::type_identity_t<Eigen::Matrix<T, 2, Eigen::Dynamic>>;

template <typename T>
void computeHomography4Point(const FourPoints<T>& from, const FourPoints<T>& to,
                             Eigen::Matrix3<T>& H, SolverType solver);

/// Least squares over any number of points. ClosedForm solves nothing: it takes the incoming H as
/// the solution for the normalised points.
template <typename T>
void computeHomographyNormalized(const PointSet<T>& from, const PointSet<T>& to,
                                 Eigen::Matrix3<T>& H, SolverType solver);

/// The affine map of the first three points.
template <typename T>
void computeAffine3Point(const FourPoints<T>& from, const FourPoints<T>& to, Eigen::Matrix3<T>& H);

}  // namespace zembrit::estim::homogr
