#pragma once

#include <utility>
#include <vector>

#include "trevik/tracking/TargetHistory.h"

// For studying descriptors where the true homography, the guide, is known. A pair is near when the
// guide puts its two features closer than a threshold, in pixels of the target's picture.
namespace zembrit::tracking {

/// Descriptor errors.
struct MatchStatistics {
  std::vector<int> allPairsNear;
  std::vector<int> allPairsFar;
  std::vector<int> matchesNear;
  std::vector<int> matchesFar;
};

using NearAndFarErrors = std::pair<std::vector<int>, std::vector<int>>;

/// Of every pair of features, compared as two features of frames are.
NearAndFarErrors collectGuidedMatchStatistics(const Eigen::Matrix3f& guide,
                                              const Features& frameFeatures,
                                              const Features& references, float distanceThreshold);

/// Of the given matches.
NearAndFarErrors collectGuidedMatchStatistics(const Eigen::Matrix3f& guide,
                                              const Features& frameFeatures,
                                              const Features& references, float distanceThreshold,
                                              const Matches& matches);

}  // namespace zembrit::tracking
