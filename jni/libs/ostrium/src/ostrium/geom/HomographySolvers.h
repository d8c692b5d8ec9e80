#pragma once

#include "ostrium/geom/Homography.h"

// The steps behind Homography.h. The unknowns are the entries of H, row by row.

namespace zembrit::estim::homogr {

/// Moves the points to centroid 0 and a mean distance of 1 / sqrt(2) from it.
template <typename T>
PointSet<T> normalizePoints(const PointSet<T>& points, Eigen::Vector2<T>& centroid, T& scale);

/// Turns a homography between normalised sets into one between the original sets.
template <typename T>
void denormalizeHomography(const Eigen::Vector2<T>& fromCentroid,
                           const Eigen::Vector2<T>& toCentroid, T fromScale, T toScale,
                           Eigen::Matrix3<T>& H);

/// The 2N equations A h = 0: first all those for x, then all those for y.
template <typename T>
void buildDLTSystem(const PointSet<T>& from, const PointSet<T>& to,
                    Eigen::Matrix<T, Eigen::Dynamic, 9>& A);

/// Minimises |A h| over h of length 1.
template <typename T>
void solveSmallestEigenvector(const PointSet<T>& from, const PointSet<T>& to, Eigen::Matrix3<T>& H);

/// Minimises |A h| over h whose last row has length 1. Both sets must have centroid 0.
template <typename T>
void solveReducedSVD(const PointSet<T>& from, const PointSet<T>& to, Eigen::Matrix3<T>& H);

/// The eight equations with H(2, 2) = 1; the last column is the right-hand side.
template <typename T>
using ClosedFormSystem = Eigen::Matrix<T, 8, 9, Eigen::RowMajor>;

template <typename T>
void buildClosedFormSystem(const FourPoints<T>& from, const FourPoints<T>& to,
                           ClosedFormSystem<T>& system);

template <typename T>
void solveClosedForm(const FourPoints<T>& from, const FourPoints<T>& to, Eigen::Matrix3<T>& H);

}  // namespace zembrit::estim::homogr
