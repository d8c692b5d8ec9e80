#include <Eigen/Eigenvalues>
#include <Eigen/SVD>

#include <limits>
#include <numbers>

#include "ostrium/geom/HomographySolvers.h"

namespace zembrit::estim::homogr {
namespace {

// Eigen's decompositions leave their results undefined for input that is not finite.
template <typename T>
void setUnsolved(Eigen::Matrix3<T>& H) {
  H.setConstant(std::numeric_limits<T>::quiet_NaN());
}

/// The equations for one coordinate of `to`, with their own row of H eliminated.
template <typename T>
struct ReducedEquations {
  ReducedEquations(const PointSet<T>& from, const Eigen::RowVectorX<T>& coordinate,
                   const PointSet<T>& pseudoInverse)
      : residuals(from.cols(), 3) {
    residuals.col(0) = -from.row(0).cwiseProduct(coordinate);
    residuals.col(1) = -from.row(1).cwiseProduct(coordinate);
    residuals.col(2) = -coordinate;
    means = residuals.template leftCols<2>().colwise().mean();
    residuals.template leftCols<2>().rowwise() -= means;
    fit = pseudoInverse.lazyProduct(residuals);
    residuals -= from.transpose().lazyProduct(fit);
  }

  /// The row of H that goes with this last row.
  Eigen::RowVector3<T> solve(const Eigen::Vector3<T>& lastRow) const {
    const Eigen::Vector2<T> linear = fit * lastRow;
    return {-linear.x(), -linear.y(), -means.dot(lastRow.template head<2>())};
  }

  Eigen::MatrixX3<T> residuals;
  Eigen::RowVector2<T> means;
  Eigen::Matrix<T, 2, 3> fit;
};

}  // namespace

template <typename T>
PointSet<T> normalizePoints(const PointSet<T>& points, Eigen::Vector2<T>& centroid, T& scale) {
  const auto count = static_cast<T>(points.cols());
  centroid = points.rowwise().sum() / count;
  const PointSet<T> centred = points.colwise() - centroid;
  scale = centred.colwise().norm().sum() * (std::numbers::sqrt2_v<T> / count);
  return centred * (1 / scale);
}

template <typename T>
void denormalizeHomography(const Eigen::Vector2<T>& fromCentroid,
                           const Eigen::Vector2<T>& toCentroid, T fromScale, T toScale,
                           Eigen::Matrix3<T>& H) {
  const Eigen::Matrix3<T> normalizeFrom{{1 / fromScale, 0, -fromCentroid.x() / fromScale},
                                        {0, 1 / fromScale, -fromCentroid.y() / fromScale},
                                        {0, 0, 1}};
  const Eigen::Matrix3<T> restoreTo{
      {toScale, 0, toCentroid.x()}, {0, toScale, toCentroid.y()}, {0, 0, 1}};
  const Eigen::Matrix3<T> product = restoreTo * H * normalizeFrom;
  H = product / product(2, 2);
  H(2, 2) = 1;
}

template <typename T>
void buildDLTSystem(const PointSet<T>& from, const PointSet<T>& to,
                    Eigen::Matrix<T, Eigen::Dynamic, 9>& A) {
  const Eigen::Index count = from.cols();
  A.resize(2 * count, 9);
  for (Eigen::Index i = 0; i < count; ++i) {
    const T x = from(0, i), y = from(1, i), u = to(0, i), v = to(1, i);
    A.row(i) << x, y, 1, 0, 0, 0, -x * u, -y * u, -u;
    A.row(count + i) << 0, 0, 0, x, y, 1, -x * v, -y * v, -v;
  }
}

template <typename T>
void solveSmallestEigenvector(const PointSet<T>& from, const PointSet<T>& to,
                              Eigen::Matrix3<T>& H) {
  Eigen::Matrix<T, Eigen::Dynamic, 9> A;
  buildDLTSystem(from, to, A);
  if (A.rows() == 0 || !A.allFinite()) return setUnsolved(H);
  const Eigen::Matrix<T, 9, 9> normal = A.transpose().lazyProduct(A);
  const Eigen::SelfAdjointEigenSolver<Eigen::Matrix<T, 9, 9>> solver(normal);
  H = solver.eigenvectors().col(0).template reshaped<Eigen::RowMajor>(3, 3);
}

template <typename T>
void solveReducedSVD(const PointSet<T>& from, const PointSet<T>& to, Eigen::Matrix3<T>& H) {
  if (from.cols() == 0) return setUnsolved(H);
  const Eigen::Matrix2<T> moments = from.lazyProduct(from.transpose());
  const PointSet<T> pseudoInverse = moments.inverse().lazyProduct(from);
  const ReducedEquations<T> forX(from, to.row(0), pseudoInverse);
  const ReducedEquations<T> forY(from, to.row(1), pseudoInverse);

  Eigen::MatrixX3<T> residuals(2 * from.cols(), 3);
  residuals << forX.residuals, forY.residuals;
  if (!residuals.allFinite()) return setUnsolved(H);
  const Eigen::JacobiSVD<Eigen::MatrixX3<T>> svd(residuals, Eigen::ComputeFullV);
  const Eigen::Vector3<T> lastRow = svd.matrixV().col(2);
  H << forX.solve(lastRow), forY.solve(lastRow), lastRow.transpose();
}

template PointSet<float> normalizePoints(const PointSet<float>&, Eigen::Vector2<float>&, float&);
template void denormalizeHomography(const Eigen::Vector2<float>&, const Eigen::Vector2<float>&,
                                    float, float, Eigen::Matrix3<float>&);
template void buildDLTSystem(const PointSet<float>&, const PointSet<float>&,
                             Eigen::Matrix<float, Eigen::Dynamic, 9>&);
template void solveSmallestEigenvector(const PointSet<float>&, const PointSet<float>&,
                                       Eigen::Matrix3<float>&);
template void solveReducedSVD(const PointSet<float>&, const PointSet<float>&,
                              Eigen::Matrix3<float>&);
template PointSet<double> normalizePoints(const PointSet<double>&, Eigen::Vector2<double>&,
                                          double&);
template void denormalizeHomography(const Eigen::Vector2<double>&, const Eigen::Vector2<double>&,
                                    double, double, Eigen::Matrix3<double>&);
template void buildDLTSystem(const PointSet<double>&, const PointSet<double>&,
                             Eigen::Matrix<double, Eigen::Dynamic, 9>&);
template void solveSmallestEigenvector(const PointSet<double>&, const PointSet<double>&,
                                       Eigen::Matrix3<double>&);
template void solveReducedSVD(const PointSet<double>&, const PointSet<double>&,
                              Eigen::Matrix3<double>&);

}  // namespace zembrit::estim::homogr
