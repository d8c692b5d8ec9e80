#pragma once

#include "trevik/estim/Correspondences.h"

namespace testkit {

/// The homography from query to reference points that the inliers of syntheticMatches follow.
Eigen::Matrix3f syntheticHomography();

/// Random matches, each with items of its own. The first `inliers` follow syntheticHomography, up
/// to `noise` pixels along each axis. The same arguments give the same matches.
zembrit::estim::Correspondences syntheticMatches(int count, int inliers, float noise = 0);

}  // namespace testkit
