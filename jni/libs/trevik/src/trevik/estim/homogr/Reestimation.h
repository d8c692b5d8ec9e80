#pragma once

#include <type_traits>

#include "trevik/estim/Correspondences.h"

namespace zembrit::estim::homogr {

/// The least-squares homography of the listed correspondences, in float or double. It may not be
/// finite.
template <typename T = float>
Eigen::Matrix3<T> computeHomographyFromInliers(const Correspondences& correspondences,
                                               const InlierList& inliers);

/// Up to `iterations` times, refits on the inliers and selects them anew from all correspondences:
/// those within `threshold` reference pixels, one for each reference item. A refit that loses
/// inliers is discarded and ends it. Without inliers to start from, the outputs are not touched.
template <typename T>
void reestimateHomographyOnInliers(const Correspondences& correspondences,
                                   const Eigen::Matrix3<T>& H, const InlierList& inliers,
                                   std::type_identity_t<T> threshold, Eigen::Matrix3<T>& refinedH,
                                   InlierList& refinedInliers, int iterations);

}  // namespace zembrit::estim::homogr
