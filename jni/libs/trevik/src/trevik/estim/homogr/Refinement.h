#pragma once

#include "trevik/estim/Correspondences.h"

namespace zembrit::estim::homogr {

/// Minimises the squared Sampson errors of the inliers by Levenberg-Marquardt, in float or double.
/// It starts from H / H(2, 2), which is also the result with fewer than nine inliers, and does not
/// scale its result again.
template <typename T>
Eigen::Matrix3<T> refineHomographyLM(const Correspondences& correspondences,
                                     const Eigen::Matrix3<T>& H, const InlierList& inliers);

}  // namespace zembrit::estim::homogr
