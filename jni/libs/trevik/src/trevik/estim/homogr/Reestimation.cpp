/*
 * Fits a homography to a list of inliers by normalised least squares, and can repeat this while
 * choosing the inliers anew with each fit. In a pass the current list gives a refit, and the refit
 * gives a candidate list; the two are accepted or dropped together, so the returned matrix and
 * list belong to the same pass. If no pass is accepted, the caller's own matrix and list are
 * returned.
 */
#include "trevik/estim/homogr/Reestimation.h"

#include <algorithm>

#include "ostrium/geom/Homography.h"
#include "trevik/estim/homogr/TransferError.h"

namespace zembrit::estim::homogr {
namespace {

template <typename T>
void selectInliers(const Correspondences& data, const Eigen::Matrix3<T>& H, T threshold,
                   std::vector<unsigned char>& claimed, InlierList& inliers) {
  claimed.assign(static_cast<std::size_t>(data.referenceSize), 0);
  inliers.clear();
  for (int k = 0; k < data.size(); ++k) {
    const Eigen::Vector3f& query = data.queryPoints[k];
    const Eigen::Vector3f& reference = data.referencePoints[k];
    const T error = squaredTransferError<T>(H, query.x(), query.y(), reference.x(), reference.y());
    // The limit is inclusive and the full squared threshold, twice what scoreModel allows: at a
    // threshold of 4, an error of 15 passes here but not there. A NaN error fails the comparison.
    // Among several matches of one reference item the lowest index wins, even if a later one lies
    // closer.
    if (error <= threshold * threshold &&
        !std::exchange(claimed[data.indexPairs[k].reference], 1)) {
      inliers.emplace_back(k, static_cast<float>(error));
    }
  }
}

// Compares indices position by position and ignores the errors, which change with every refit.
// This works because selectInliers lists indices in ascending order.
bool sameMembers(const InlierList& a, const InlierList& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const auto& x, const auto& y) { return x.first == y.first; });
}

}  // namespace

template <typename T>
Eigen::Matrix3<T> computeHomographyFromInliers(const Correspondences& correspondences,
                                               const InlierList& inliers) {
  PointSet<T> from(2, std::ssize(inliers));
  PointSet<T> to(2, std::ssize(inliers));
  for (int i = 0; i < std::ssize(inliers); ++i) {
    from.col(i) = correspondences.queryPoints[inliers[i].first].head<2>().cast<T>();
    to.col(i) = correspondences.referencePoints[inliers[i].first].head<2>().cast<T>();
  }
  Eigen::Matrix3<T> H;
  computeHomographyNormalized(from, to, H, SolverType::SVD);
  return H;
}

template <typename T>
void reestimateHomographyOnInliers(const Correspondences& correspondences,
                                   const Eigen::Matrix3<T>& H, const InlierList& inliers,
                                   std::type_identity_t<T> threshold, Eigen::Matrix3<T>& refinedH,
                                   InlierList& refinedInliers, int iterations) {
  if (inliers.empty()) return;
  Eigen::Matrix3<T> currentH = H;
  InlierList current = inliers;
  InlierList candidates;
  candidates.reserve(2 * inliers.size());
  std::vector<unsigned char> claimed;

  for (int pass = 0; pass < iterations; ++pass) {
    const Eigen::Matrix3<T> refit = computeHomographyFromInliers<T>(correspondences, current);
    if (!refit.allFinite()) break;
    selectInliers(correspondences, refit, threshold, claimed, candidates);
    // An equal count is accepted, since the members may still have changed. If 50 inliers grow to
    // 60 and the next refit finds 58, that refit is dropped and the result with 60 stays.
    if (candidates.size() < current.size()) break;
    currentH = refit;
    // After the swap `candidates` holds the previous list, which the next line needs for its
    // comparison.
    current.swap(candidates);
    if (sameMembers(current, candidates)) break;  // Every further pass would repeat this one.
  }
  // The outputs are written only after the last use of `H` and `inliers`, so a caller may pass the
  // same objects as input and output.
  refinedH = currentH;
  refinedInliers = std::move(current);
}

// The templates are defined in this source file, so a further scalar type needs its own
// instantiations here.
template Eigen::Matrix3<float> computeHomographyFromInliers(const Correspondences&,
                                                            const InlierList&);
template void reestimateHomographyOnInliers(const Correspondences&, const Eigen::Matrix3<float>&,
                                            const InlierList&, float, Eigen::Matrix3<float>&,
                                            InlierList&, int);
template Eigen::Matrix3<double> computeHomographyFromInliers(const Correspondences&,
                                                             const InlierList&);
template void reestimateHomographyOnInliers(const Correspondences&, const Eigen::Matrix3<double>&,
                                            const InlierList&, double, Eigen::Matrix3<double>&,
                                            InlierList&, int);

}  // namespace zembrit::estim::homogr
