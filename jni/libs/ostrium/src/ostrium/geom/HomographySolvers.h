#pragma once

#include "ostrium/geom/Homography.h"

// The steps behind Homography.h. The unknowns are the entries of H, row by row.

namespace zembrit::estim::homogr {

// The least-squares steps take N points, with N as Eigen::Dynamic, or as 4 for the four-point road:
// the same arithmetic on matrices of fixed size, which allocates nothing.

template <typename T, int N>
using Points = Eigen::Matrix<T, 2, N>;

/// Two rows for each point.
constexpr int equationCount(int points) {
  return points == Eigen::Dynamic ? Eigen::Dynamic : 2 * points;
}

/// Moves the points to centroid 0 and a mean distance of 1 / sqrt(2) from it.
template <typename T, int N>
Points<T, N> normalizePoints(const Points<T, N>& points, Eigen::Vector2<T>& centroid, T& scale);

/// Turns a homography between normalised sets into one between the original sets.
template <typename T>
void denormalizeHomography(const Eigen::Vector2<T>& fromCentroid,
                           const Eigen::Vector2<T>& toCentroid, T fromScale, T toScale,
                           Eigen::Matrix3<T>& H);

/// The 2N equations A h = 0: first all those for x, then all those for y.
template <typename T, int N>
void buildDLTSystem(const Points<T, N>& from, const Points<T, N>& to,
                    Eigen::Matrix<T, equationCount(N), 9>& A);

/// Minimises |A h| over h of length 1.
template <typename T, int N>
void solveSmallestEigenvector(const Points<T, N>& from, const Points<T, N>& to,
                              Eigen::Matrix3<T>& H);

/// Minimises |A h| over h whose last row has length 1. Both sets must have centroid 0.
template <typename T, int N>
void solveReducedSVD(const Points<T, N>& from, const Points<T, N>& to, Eigen::Matrix3<T>& H);

/// The eight equations with H(2, 2) = 1; the last column is the right-hand side.
template <typename T>
using ClosedFormSystem = Eigen::Matrix<T, 8, 9, Eigen::RowMajor>;

template <typename T>
void buildClosedFormSystem(const FourPoints<T>& from, const FourPoints<T>& to,
                           ClosedFormSystem<T>& system);

template <typename T>
void solveClosedForm(const FourPoints<T>& from, const FourPoints<T>& to, Eigen::Matrix3<T>& H);

}  // namespace zembrit::estim::homogr
