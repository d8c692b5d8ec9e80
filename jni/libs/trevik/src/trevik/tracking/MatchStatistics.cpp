/*
 * Sorts descriptor errors into near and far by whether a known homography brings the two features
 * of a pair together. The overload without matches scores the full cross product of frame features
 * and references, then passes it to the other overload, so both use the same test for nearness.
 */
#include "trevik/tracking/MatchStatistics.h"

#include "trevik/feature/DescriptorMatcher.h"

namespace zembrit::tracking {

NearAndFarErrors collectGuidedMatchStatistics(const Eigen::Matrix3f& guide,
                                              const Features& frameFeatures,
                                              const Features& references, float distanceThreshold) {
  Matches pairs;
  for (int q = 0; q < std::ssize(frameFeatures); ++q) {
    for (int r = 0; r < std::ssize(references); ++r) {
      pairs.push_back({q, r, feature::QueryQueryError()(frameFeatures[q], references[r])});
    }
  }
  return collectGuidedMatchStatistics(guide, frameFeatures, references, distanceThreshold, pairs);
}

NearAndFarErrors collectGuidedMatchStatistics(const Eigen::Matrix3f& guide,
                                              const Features& frameFeatures,
                                              const Features& references, float distanceThreshold,
                                              const Matches& matches) {
  // The guide runs from target to frame, so its inverse carries frame features into the target's
  // pixels.
  const Eigen::Matrix3f toTarget = invertHomography(guide);
  NearAndFarErrors errors;
  for (const auto& match : matches) {
    const Point expected = mapPoint(toTarget, positionOf(frameFeatures[match.queryIndex]));
    // A distance equal to the threshold, or NaN, counts as far.
    const float distance = (positionOf(references[match.referenceIndex]) - expected).norm();
    (distance < distanceThreshold ? errors.first : errors.second).push_back(match.error);
  }
  return errors;
}

}  // namespace zembrit::tracking
