/*
 * Chooses the road to a homography. The closed form takes the raw points, while the other solvers
 * get both sets centred and scaled, and their result is mapped back to the original coordinates.
 * The affine solver stands apart and needs just one 3x3 inverse.
 */
#include "ostrium/geom/Homography.h"

#include <Eigen/LU>

#include "ostrium/geom/HomographySolvers.h"

namespace zembrit::estim::homogr {

namespace {

/// Normalises both sets, solves, and maps the result back. Four points take the road of fixed size.
template <typename T, int N>
void solveNormalized(const Points<T, N>& from, const Points<T, N>& to, Eigen::Matrix3<T>& H,
                     SolverType solver) {
  Eigen::Vector2<T> fromCentroid, toCentroid;
  T fromScale, toScale;
  // The centroids and scales written by these two calls are needed again to undo the
  // normalisation, so they must outlive the solver.
  const Points<T, N> normalFrom = normalizePoints(from, fromCentroid, fromScale);
  const Points<T, N> normalTo = normalizePoints(to, toCentroid, toScale);
  if (solver == SolverType::SmallestEigenvector) solveSmallestEigenvector(normalFrom, normalTo, H);
  if (solver == SolverType::SVD) solveReducedSVD(normalFrom, normalTo, H);
  // The solvers may return H with any factor or sign, since this step divides by H(2, 2).
  denormalizeHomography(fromCentroid, toCentroid, fromScale, toScale, H);
}

}  // namespace

template <typename T>
void computeHomography4Point(const FourPoints<T>& from, const FourPoints<T>& to,
                             Eigen::Matrix3<T>& H, SolverType solver) {
  // Has to branch off before the normalisation, because solveNormalized has no case for
  // ClosedForm.
  if (solver == SolverType::ClosedForm) return solveClosedForm(from, to, H);
  solveNormalized(from, to, H, solver);
}

template <typename T>
void computeHomographyNormalized(const PointSet<T>& from, const PointSet<T>& to,
                                 Eigen::Matrix3<T>& H, SolverType solver) {
  solveNormalized(from, to, H, solver);
}

template <typename T>
void computeAffine3Point(const FourPoints<T>& from, const FourPoints<T>& to, Eigen::Matrix3<T>& H) {
  const auto homogeneous = [](const FourPoints<T>& points) {
    Eigen::Matrix3<T> columns = Eigen::Matrix3<T>::Ones();
    // The fourth column is ignored. The row of ones below the coordinates lets the matrix product
    // carry a translation.
    columns.template topRows<2>() = points.template leftCols<3>();
    return columns;
  };
  // H * from = to, so H = to * from^-1. Points (0,0), (1,0), (0,1) sent to (2,3), (4,3), (2,6)
  // give the rows (2, 0, 2), (0, 3, 3) and (0, 0, 1). Collinear points in `from` have no inverse.
  H = homogeneous(to) * homogeneous(from).inverse();
  H *= 1 / H(2, 2);
  // Scaling by a rounded reciprocal may miss 1 by a bit, so the entry is set outright.
  H(2, 2) = 1;
}

// The templates are defined in this source file, so other sources can link only against the scalar
// types instantiated here.
template void computeHomography4Point(const FourPoints<float>&, const FourPoints<float>&,
                                      Eigen::Matrix3<float>&, SolverType);
template void computeHomographyNormalized(const PointSet<float>&, const PointSet<float>&,
                                          Eigen::Matrix3<float>&, SolverType);
template void computeAffine3Point(const FourPoints<float>&, const FourPoints<float>&,
                                  Eigen::Matrix3<float>&);
template void computeHomography4Point(const FourPoints<double>&, const FourPoints<double>&,
                                      Eigen::Matrix3<double>&, SolverType);
template void computeHomographyNormalized(const PointSet<double>&, const PointSet<double>&,
                                          Eigen::Matrix3<double>&, SolverType);
template void computeAffine3Point(const FourPoints<double>&, const FourPoints<double>&,
                                  Eigen::Matrix3<double>&);

}  // namespace zembrit::estim::homogr
