/*
 * Follows a target from the last frame in which it was tracked to the current one. Features of the
 * earlier frame that lie in the target's area are matched with the current features, thinned out
 * by query and by orientation, and fitted with a homography for the step between the frames.
 * Chained to the earlier homography, this gives the current one. Without an earlier entry that has
 * features, nothing is written.
 */
#include <cmath>
#include <numbers>

#include "trevik/tracking/HomographyFit.h"
#include "trevik/tracking/TrackedArea.h"

namespace zembrit::tracking {
namespace {

constexpr int kErrorLimit = 48;
constexpr float kMaxStepNorm = 500;
constexpr float kHalfTurn = std::numbers::pi_v<float>;

/// Of pairs that come by ascending query, the first best of each query.
Matches keepBestOfEachQuery(const Matches& pairs) {
  Matches best;
  for (const auto& pair : pairs) {
    // Looking at the last kept pair is enough, because equal queries are neighbours. Queries 4, 4
    // and 7 with errors 9, 6 and 8 leave 4 with 6 and 7 with 8.
    if (best.empty() || best.back().queryIndex != pair.queryIndex) {
      best.push_back(pair);
    } else if (pair.error < best.back().error) {
      best.back() = pair;
    }
  }
  return best;
}

bool withinQuarterTurn(float a, float b) {
  const float difference = std::abs(a - b);
  // Differences above half a turn are measured the other way round: 170 and -170 degrees differ by
  // 340, which counts as 20. This holds for angles less than a full turn apart.
  return (difference > kHalfTurn ? 2 * kHalfTurn - difference : difference) <= kHalfTurn / 2;
}

}  // namespace

void TargetDetector::trackInterFrame(TargetInfo& target, const Features& frameFeatures, int, int) {
  trackInterFrame(configurationOf(target), frameFeatures, 0, 0, target);
}

void TargetDetector::trackInterFrame(const Configuration& configuration,
                                     const Features& frameFeatures, int, int, TargetInfo& target) {
  const HistoryEntry* previous = lastTrackedEntry(target);
  if (!previous || !previous->features) return;
  const Features& earlier = *previous->features;
  const auto mask = maskTrackedArea(earlier, targetRegion(target, *previous), previous->outline);

  Matches pairs;
  descriptorMatcher_.matchInterFrame(frameFeatures, earlier, mask, feature::QueryQueryError(),
                                     kErrorLimit, pairs);
  HistoryEntry& entry = target.history.back();
  Matches& matches = entry.interFrameCorrespondences = keepBestOfEachQuery(pairs);
  // Emptied before the early returns, so that they leave no inliers behind.
  InlierList& inliers = entry.interFrameInliers = {};
  std::erase_if(matches, [&](const auto& match) {
    return !withinQuarterTurn(frameFeatures[match.queryIndex].orientation,
                              earlier[match.referenceIndex].orientation);
  });
  // The matches must exceed the minimum, while for the inliers below it is enough to reach it:
  // with a minimum of 10, ten matches end here.
  if (std::ssize(matches) <= configuration.minTrackingInliers) return;
  sortByError(matches);

  const HomographyFit fit{.iterations = configuration.trackingIterations,
                          .beta = configuration.prosacParameterA,
                          .eta0 = configuration.prosacParameterB,
                          .threshold = configuration.trackingThreshold,
                          .useAffineModel = false};
  Eigen::Matrix3f step;
  fitHomography(toRecord(matches, frameFeatures, earlier), fit, step, inliers);
  // The step has no defined value when the fit finds nothing, so the inliers must be tested first.
  if (inliers.empty() || !isPlausibleStep(step, kMaxStepNorm)) return;

  // The step stands on the right because it applies first: from the current frame to the earlier
  // one, and from there on by the earlier homography.
  entry.interFrameHomography = previous->homography * step;
  entry.interFrameStepHomography = step;
  if (std::ssize(inliers) >= configuration.minTrackingInliers)
    entry.interFrameHomographyValid = true;
}

}  // namespace zembrit::tracking
