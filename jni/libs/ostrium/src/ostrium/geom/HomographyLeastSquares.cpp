/*
 * Finds the homography that best fits normalised points, in two ways. One builds all equations in
 * nine unknowns and takes the eigenvector of the smallest eigenvalue. The other eliminates the
 * first two rows of H by least squares and finds the last row from a small SVD. Both return H up
 * to a factor, which denormalizeHomography removes, and both fill H with NaN when there are no
 * points or the equations are not finite.
 */
#include <Eigen/Eigenvalues>
#include <Eigen/SVD>

#include <limits>
#include <numbers>
#include <type_traits>

#include "ostrium/geom/HomographySolvers.h"

namespace zembrit::estim::homogr {
namespace {

// Eigen's decompositions leave their results undefined for input that is not finite.
template <typename T>
void setUnsolved(Eigen::Matrix3<T>& H) {
  H.setConstant(std::numeric_limits<T>::quiet_NaN());
}

// Eigen sums the terms of a reduction or a product of fixed size in another order than those of a
// dynamic one. So sums and products go through views of dynamic size, while the storage of four
// points stays fixed. Four points then give the bits that N points give, save by the SVD of
// residuals of rank 2 exactly: there the fixed-size SVD may part from the dynamic one in the last
// bits, as it does in double on x86-64 and in float on 32-bit ARM.
template <typename Dynamic, typename Matrix>
auto asDynamic(Matrix& matrix) {
  using View = std::conditional_t<std::is_const_v<Matrix>, const Dynamic, Dynamic>;
  // The map borrows the storage, so the matrix must outlive the view.
  return Eigen::Map<View>(matrix.data(), matrix.rows(), matrix.cols());
}

/// The equations for one coordinate of `to`, with their own row of H eliminated.
template <typename T, int N>
struct ReducedEquations {
  // The equation for a coordinate u is x a + y b + c - u (x d + y e + f) = 0, where (a, b, c) is
  // its own row of H and (d, e, f) the last. For a given last row the best own row follows by
  // least squares, so only the last row remains to be found. Both point sets must be centred
  // already.
  ReducedEquations(const Points<T, N>& fromPoints, const Eigen::Matrix<T, 1, N>& coordinateRow,
                   const Points<T, N>& pseudoInverseStorage)
      : residuals(fromPoints.cols(), 3) {
    const auto from = asDynamic<const PointSet<T>>(fromPoints);
    // The map reads consecutive values. The rows handed in by solveReducedSVD are strided inside
    // their 2xN matrix, and the parameter's type turns them into packed copies first.
    const auto coordinate = asDynamic<const Eigen::RowVectorX<T>>(coordinateRow);
    const auto pseudoInverse = asDynamic<const PointSet<T>>(pseudoInverseStorage);
    // A view on `residuals`: the steps below work in place, and what is left in it at the end is
    // the member's value.
    auto all = asDynamic<Eigen::MatrixX3<T>>(residuals);
    all.col(0) = -from.row(0).cwiseProduct(coordinate);
    all.col(1) = -from.row(1).cwiseProduct(coordinate);
    all.col(2) = -coordinate;
    // The means stand for the constant c. The third column needs none, since the coordinate is
    // centred and its mean is 0 up to rounding.
    means = all.template leftCols<2>().colwise().mean();
    all.template leftCols<2>().rowwise() -= means;
    // Regresses each of the three columns on x and y. Taking that part away next leaves what no
    // choice of a and b can cancel.
    fit = pseudoInverse.lazyProduct(all);
    all -= from.transpose().lazyProduct(fit);
  }

  /// The row of H that goes with this last row.
  Eigen::RowVector3<T> solve(const Eigen::Vector3<T>& lastRow) const {
    const Eigen::Vector2<T> linear = fit * lastRow;
    // The own row must cancel what the last row contributes, hence the minus signs.
    return {-linear.x(), -linear.y(), -means.dot(lastRow.template head<2>())};
  }

  // N x 3. Multiplied by a last row, it gives the error left in each point's equation.
  Eigen::Matrix<T, N, 3> residuals;
  Eigen::RowVector2<T> means;
  // Column j holds the x and y coefficients of column j of the equations.
  Eigen::Matrix<T, 2, 3> fit;
};

}  // namespace

template <typename T, int N>
Points<T, N> normalizePoints(const Points<T, N>& points, Eigen::Vector2<T>& centroid, T& scale) {
  const auto count = static_cast<T>(points.cols());
  centroid = asDynamic<const PointSet<T>>(points).rowwise().sum() / count;
  const Points<T, N> centred = points.colwise() - centroid;
  // The scale is sqrt(2) times the mean distance from the centroid, so the points end up at a mean
  // distance of 1 / sqrt(2). The corners (0,0), (2,0), (2,2), (0,2) have centroid (1,1) and scale
  // 2, and become +-0.5.
  scale = asDynamic<const PointSet<T>>(centred).colwise().norm().sum() *
          (std::numbers::sqrt2_v<T> / count);
  // Points that all coincide have scale 0, and 0 times infinity makes them NaN, which the solvers
  // then detect.
  return centred * (1 / scale);
}

template <typename T>
void denormalizeHomography(const Eigen::Vector2<T>& fromCentroid,
                           const Eigen::Vector2<T>& toCentroid, T fromScale, T toScale,
                           Eigen::Matrix3<T>& H) {
  // Repeats normalizePoints as a matrix: subtract the centroid, then divide by the scale. The
  // matrix for `to` is the inverse of that operation.
  const Eigen::Matrix3<T> normalizeFrom{{1 / fromScale, 0, -fromCentroid.x() / fromScale},
                                        {0, 1 / fromScale, -fromCentroid.y() / fromScale},
                                        {0, 0, 1}};
  const Eigen::Matrix3<T> restoreTo{
      {toScale, 0, toCentroid.x()}, {0, toScale, toCentroid.y()}, {0, 0, 1}};
  // Read from the right: normalise a source point, apply the solved H, then return to target
  // coordinates.
  const Eigen::Matrix3<T> product = restoreTo * H * normalizeFrom;
  H = product / product(2, 2);
  // This entry is 1 even for an unsolved H, so a caller has to look at the others for NaN.
  H(2, 2) = 1;
}

template <typename T, int N>
void buildDLTSystem(const Points<T, N>& from, const Points<T, N>& to,
                    Eigen::Matrix<T, equationCount(N), 9>& A) {
  const Eigen::Index count = from.cols();
  // Changes nothing for four points, whose matrix already has the fixed size of 8 x 9.
  A.resize(2 * count, 9);
  for (Eigen::Index i = 0; i < count; ++i) {
    const T x = from(0, i), y = from(1, i), u = to(0, i), v = to(1, i);
    // H(2, 2) is an unknown here, so u stands as a ninth coefficient with a minus sign and not on
    // a right-hand side.
    A.row(i) << x, y, 1, 0, 0, 0, -x * u, -y * u, -u;
    A.row(count + i) << 0, 0, 0, x, y, 1, -x * v, -y * v, -v;
  }
}

template <typename T, int N>
void solveSmallestEigenvector(const Points<T, N>& from, const Points<T, N>& to,
                              Eigen::Matrix3<T>& H) {
  Eigen::Matrix<T, equationCount(N), 9> A;
  buildDLTSystem(from, to, A);
  // An empty matrix has no entry that is not finite, so it needs a test of its own.
  if (A.rows() == 0 || !A.allFinite()) return setUnsolved(H);
  const auto all = asDynamic<const Eigen::Matrix<T, Eigen::Dynamic, 9>>(A);
  // The product is 9 x 9 however many points there are. Its eigenvector for the smallest
  // eigenvalue is the unit vector h that makes |A h| least.
  const Eigen::Matrix<T, 9, 9> normal = all.transpose().lazyProduct(all);
  const Eigen::SelfAdjointEigenSolver<Eigen::Matrix<T, 9, 9>> solver(normal);
  // Eigen sorts these eigenvalues in increasing order, so column 0 is the one wanted. The unknowns
  // list H row by row, while Eigen stores by column, hence the explicit RowMajor.
  H = solver.eigenvectors().col(0).template reshaped<Eigen::RowMajor>(3, 3);
}

template <typename T, int N>
void solveReducedSVD(const Points<T, N>& from, const Points<T, N>& to, Eigen::Matrix3<T>& H) {
  if (from.cols() == 0) return setUnsolved(H);
  const auto fromView = asDynamic<const PointSet<T>>(from);
  // The 2 x 2 sums of x x, x y and y y. They are singular when the centred points lie on one line.
  const Eigen::Matrix2<T> moments = fromView.lazyProduct(fromView.transpose());
  Points<T, N> pseudoInverse(2, from.cols());
  // This is (P P^T)^-1 P for the points P. It depends on `from` alone, so both coordinates share
  // it.
  asDynamic<PointSet<T>>(pseudoInverse) = moments.inverse().lazyProduct(fromView);
  const ReducedEquations<T, N> forX(from, to.row(0), pseudoInverse);
  const ReducedEquations<T, N> forY(from, to.row(1), pseudoInverse);

  using Residuals = Eigen::Matrix<T, equationCount(N), 3>;
  Residuals residuals(2 * from.cols(), 3);
  // The last row of H is common to both coordinates, so their residuals are stacked and minimised
  // together.
  residuals << forX.residuals, forY.residuals;
  if (!residuals.allFinite()) return setUnsolved(H);
  // Full V is 3 x 3 even for a single point, whose two rows would give a thin V only two columns.
  const Eigen::JacobiSVD<Residuals> svd(residuals, Eigen::ComputeFullV);
  // Singular values come in decreasing order, so the last column gives the least residual.
  const Eigen::Vector3<T> lastRow = svd.matrixV().col(2);
  H << forX.solve(lastRow), forY.solve(lastRow), lastRow.transpose();
}

// No point set is involved, so one form per scalar type serves both the N-point and the four-point
// road.
template void denormalizeHomography(const Eigen::Vector2<float>&, const Eigen::Vector2<float>&,
                                    float, float, Eigen::Matrix3<float>&);
template void denormalizeHomography(const Eigen::Vector2<double>&, const Eigen::Vector2<double>&,
                                    double, double, Eigen::Matrix3<double>&);

// The N-point and the four-point forms, each in float and in double.
template PointSet<float> normalizePoints(const PointSet<float>&, Eigen::Vector2<float>&, float&);
template FourPoints<float> normalizePoints(const FourPoints<float>&, Eigen::Vector2<float>&,
                                           float&);
template PointSet<double> normalizePoints(const PointSet<double>&, Eigen::Vector2<double>&,
                                          double&);
template FourPoints<double> normalizePoints(const FourPoints<double>&, Eigen::Vector2<double>&,
                                            double&);
template void buildDLTSystem(const PointSet<float>&, const PointSet<float>&,
                             Eigen::Matrix<float, Eigen::Dynamic, 9>&);
template void buildDLTSystem(const FourPoints<float>&, const FourPoints<float>&,
                             Eigen::Matrix<float, 8, 9>&);
template void buildDLTSystem(const PointSet<double>&, const PointSet<double>&,
                             Eigen::Matrix<double, Eigen::Dynamic, 9>&);
template void buildDLTSystem(const FourPoints<double>&, const FourPoints<double>&,
                             Eigen::Matrix<double, 8, 9>&);
template void solveSmallestEigenvector(const PointSet<float>&, const PointSet<float>&,
                                       Eigen::Matrix3<float>&);
template void solveSmallestEigenvector(const FourPoints<float>&, const FourPoints<float>&,
                                       Eigen::Matrix3<float>&);
template void solveSmallestEigenvector(const PointSet<double>&, const PointSet<double>&,
                                       Eigen::Matrix3<double>&);
template void solveSmallestEigenvector(const FourPoints<double>&, const FourPoints<double>&,
                                       Eigen::Matrix3<double>&);
template void solveReducedSVD(const PointSet<float>&, const PointSet<float>&,
                              Eigen::Matrix3<float>&);
template void solveReducedSVD(const FourPoints<float>&, const FourPoints<float>&,
                              Eigen::Matrix3<float>&);
template void solveReducedSVD(const PointSet<double>&, const PointSet<double>&,
                              Eigen::Matrix3<double>&);
template void solveReducedSVD(const FourPoints<double>&, const FourPoints<double>&,
                              Eigen::Matrix3<double>&);

}  // namespace zembrit::estim::homogr
