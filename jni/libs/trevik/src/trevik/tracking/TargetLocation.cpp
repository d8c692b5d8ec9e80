#include <algorithm>
#include <cmath>

#include "ostrium/geom/ConvexHull.h"
#include "trevik/tracking/DetectionPass.h"

namespace zembrit::tracking {
namespace {

/// Below this weight a frame counts towards the streak, which ends with a frame of this weight.
constexpr float kLowWeight = 0.15F;
/// Below this weight detection is not worth its cost.
constexpr float kNegligibleWeight = 0.01F;

/// In frame pixels: how far detection may move the picture from where patch tracking puts it on a
/// frame where it is let in only to undo drift. Drift stayed within 13 pixels between refreshes on
/// the demo's footage, where the camera leans back furthest, while a detection from the few matches
/// of the picture seen that steeply put it 17 to 54 pixels off, and one in a few hundred runs 330.
/// Let in at full weight, the pose jumped there, and patch tracking, which goes on from the frame's
/// homography, carried the error on for dozens of frames.
constexpr float kMaxDriftCorrection = 8;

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

/// In frame pixels, the farthest that a corner of the target's picture lies under the detection
/// homography from where it lies under the tracking one; infinite where either cannot say.
float shiftOfDetection(const HistoryEntry& entry,
                       const feature::LuminanceFingerprint& fingerprint) {
  const auto w = static_cast<float>(fingerprint.imageWidth);
  const auto h = static_cast<float>(fingerprint.imageHeight);
  const Eigen::Matrix3f detected = invertHomography(entry.detectionHomography);
  const Eigen::Matrix3f tracked = invertHomography(entry.trackingHomography);
  float shift = 0;
  for (const Point& corner : {Point(0, 0), Point(w, 0), Point(w, h), Point(0, h)}) {
    const float distance = (mapPoint(detected, corner) - mapPoint(tracked, corner)).norm();
    if (!(distance <= shift)) shift = std::isnan(distance) ? INFINITY : distance;
    if (shift == INFINITY) break;
  }
  return shift;
}

/// Lowers a weight that was raised to undo drift so far that detection moves the picture by
/// kMaxDriftCorrection at most, but not below the ramp's: one frame's outlier is not taken for
/// drift, and a far-off detection blended into the homography cannot lead patch tracking astray.
float limitDriftCorrection(const DetectionWeight& weight, float shift) {
  if (shift <= kMaxDriftCorrection) return weight.chosen;
  return std::max(weight.ramp, std::min(weight.chosen, kMaxDriftCorrection / shift));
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

  const DetectionWeight weight = chooseDetectionWeight(entry, configuration.minTrackingInliers);
  entry.detectionWeight = weight.chosen;
  if (entry.detectionWeight >= kNegligibleWeight) {
    matchTarget(pass, target);
    if (std::ssize(entry.correspondences) >= configuration.minCorrespondences) {
      stageTimes_.measure(Stage::Detection, [&] {
        selectReferenceLevels(target);
        detectHomography(target, *pass.features);
      });
    }
  }
  if (weight.chosen > weight.ramp && entry.detectionHomographyValid &&
      entry.trackingHomographyValid) {
    entry.detectionWeight =
        limitDriftCorrection(weight, shiftOfDetection(entry, target.fingerprint));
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
DetectionWeight TargetDetector::chooseDetectionWeight(const HistoryEntry& entry,
                                                      int minTrackingInliers) {
  if (std::ssize(entry.patchInliers) < minTrackingInliers) return {1, 1};

  const float ramp = latched_.weightRamp.weightAt(static_cast<unsigned>(minTrackingInliers),
                                                  static_cast<unsigned>(entry.patchInliers.size()));
  float weight = ramp;
  if (weight >= kLowWeight) {
    lowWeightStreak_ = 0;
  } else if (++lowWeightStreak_ == latched_.lowWeightFrameLimit) {
    weight = kLowWeight;
    lowWeightStreak_ = 0;
  }
  const int period = latched_.refreshPeriod;
  if (period > 0 && frameCounter_ % static_cast<unsigned>(period) == 0) weight = 1;
  return {weight, ramp};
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
