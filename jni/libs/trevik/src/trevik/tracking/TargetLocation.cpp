#include "ostrium/geom/ConvexHull.h"
#include "trevik/tracking/DetectionPass.h"

namespace zembrit::tracking {
namespace {

/// Below this weight a frame counts towards the streak, which ends with a frame of this weight.
constexpr float kLowWeight = 0.15F;
/// Below this weight detection is not worth its cost.
constexpr float kNegligibleWeight = 0.01F;

/// The float nearest to 5 pi / 180. It bounds a cross product, not an angle: where a vertex joins
/// two edges of a pixel each, this drops it when they turn by less than about 5 degrees.
constexpr float kHullTolerance = 0.08726646F;

bool hasUsableHomography(const HistoryEntry& entry, float maxMeanInlierError) {
  if (entry.trackingHomographyValid || entry.interFrameHomographyValid) return true;
  float sum = 0;
  for (const auto& [index, error] : entry.inliers) sum += error;
  return entry.detectionHomographyValid &&
         sum / static_cast<float>(entry.inliers.size()) <= maxMeanInlierError;
}

template <typename Items>
void appendQueryPoints(const Items& items, const Matches& matches, const InlierList& inliers,
                       std::vector<Point>& points) {
  for (const auto& [index, error] : inliers) {
    points.push_back(positionOf(items[matches[index].queryIndex]));
  }
}

void countInlierHits(TargetInfo& target) {
  const HistoryEntry& entry = target.history.back();
  if (target.inlierHits.empty()) target.inlierHits.resize(target.fingerprint.features.size());
  for (const auto& [index, error] : entry.inliers) {
    ++target.inlierHits[entry.correspondences[index].referenceIndex];
  }
}

}  // namespace

/// Detects the target as far as patch tracking leaves a need, and returns whether it got a pose.
bool TargetDetector::locateTarget(Pass& pass, TargetInfo& target) {
  const Configuration& configuration = configurationOf(target);
  HistoryEntry& entry = target.history.back();

  entry.detectionWeight = chooseDetectionWeight(entry, configuration.minTrackingInliers);
  if (entry.detectionWeight >= kNegligibleWeight) {
    matchTarget(pass, target);
    if (std::ssize(entry.correspondences) >= configuration.minCorrespondences) {
      stageTimes_.measure(Stage::Detection, [&] {
        selectReferenceLevels(target);
        detectHomography(target, *pass.features);
      });
    }
  }
  if (hasUsableHomography(entry, configuration.maxMeanInlierError)) {
    stageTimes_.measure(Stage::Pose, [&] {
      estimatePoses(target, entry.detectionWeight, configuration.rejectPoseJumps);
    });
  }
  if (!entry.valid) return false;

  entry.outline = outlineOf(entry, *pass.features);
  countInlierHits(target);
  if (target.latched.modelUpdateEnabled && target.latched.mode == kFocused) {
    updateFeatureHistograms(*pass.features, target);
  }
  return true;
}

/// The better patch tracking holds, the less detection counts. Since tracking alone drifts,
/// detection is let back in at intervals.
float TargetDetector::chooseDetectionWeight(const HistoryEntry& entry, int minTrackingInliers) {
  if (std::ssize(entry.patchInliers) < minTrackingInliers) return 1;

  float weight = latched_.weightRamp.weightAt(static_cast<unsigned>(minTrackingInliers),
                                              static_cast<unsigned>(entry.patchInliers.size()));
  if (weight >= kLowWeight) {
    lowWeightStreak_ = 0;
  } else if (++lowWeightStreak_ == latched_.lowWeightFrameLimit) {
    weight = kLowWeight;
    lowWeightStreak_ = 0;
  }
  const int period = latched_.refreshPeriod;
  return period > 0 && frameCounter_ % static_cast<unsigned>(period) == 0 ? 1 : weight;
}

Polygon TargetDetector::outlineOf(const HistoryEntry& entry, const Features& frameFeatures) const {
  std::vector<Point> points;
  if (!frameFeatures.empty() && entry.detectionHomographyValid) {
    appendQueryPoints(frameFeatures, entry.correspondences, entry.inliers, points);
  }
  if (!frameFeatures.empty() && entry.interFrameHomographyValid) {
    appendQueryPoints(frameFeatures, entry.interFrameCorrespondences, entry.interFrameInliers,
                      points);
  }
  if (!patchFrames_.empty() && entry.trackingHomographyValid) {
    appendQueryPoints(patchFrames_.back()->corners, entry.patchCorrespondences, entry.patchInliers,
                      points);
  }
  Polygon outline;
  geom::ConvexHull(outline, points, kHullTolerance);
  return outline;
}

}  // namespace zembrit::tracking
