/*
 * Takes one camera frame from a snapshot of the targets to a sorted list of results. `detect`
 * holds frameMutex_ for the whole call and passes a Pass from step to step, while the state for
 * each target travels in the newest entry of its history. That entry is pushed before corners are
 * sought, then filled by patch tracking and detection, and read when results are collected. A
 * frame may stop early, with empty results, when it lacks a camera matrix, active targets or
 * enough corners.
 */
#include <algorithm>

#include "ostrium/log/Log.h"
#include "trevik/tracking/DetectionPass.h"

namespace zembrit::tracking {
namespace {

// Bounds the history of each active target; it is set again on each frame, just before the push.
constexpr std::uint32_t kHistoryLength = 15;

/// Of the sliced targets, for which a frame tries detection.
constexpr float kScannedShare = 0.333F;

std::ptrdiff_t countActive(const TargetMap& targets, DetectionMode mode) {
  return std::count_if(targets.begin(), targets.end(),
                       [&](const auto& entry) { return entry.second->latched.isActiveIn(mode); });
}

// Older poses are turned to the current orientation before the new entry joins them, so that one
// history never mixes two orientations. Inactive targets get no entry, and their newest one may
// stem from an earlier frame.
void pushHistoryEntries(const TargetMap& targets, std::uint64_t timestamp, int orientation) {
  for (const auto& [id, target] : targets) {
    if (!target->latched.active) continue;
    target->history.turnPosesTo(orientation);
    target->history.capacity = kHistoryLength;
    target->history.push(timestamp);
  }
}

// Smoothing comes before the entry is read, because the result copies its pose and builds the
// model view matrix from it. The check for `active` keeps out the stale entries of targets that
// got none in this frame.
void collectResults(const TargetMap& targets, int orientation, DetectionResults& results) {
  for (const auto& [id, target] : targets) {
    if (!target->latched.active || !target->history.back().valid) continue;
    TargetDetector::smoothPose(*target);
    const HistoryEntry& entry = target->history.back();
    results.push_back({.targetId = id,
                       .timestamp = entry.timestamp,
                       .homography = entry.homography,
                       .pose = entry.pose,
                       .modelView = entry.pose.toMatrix(),
                       .tracked = true,
                       .inlierCount = static_cast<int>(entry.inliers.size()),
                       .portraitOrientation = orientation});
  }
  // The result with the most inliers comes first. Ties have no fixed order, as std::sort is not
  // stable.
  std::sort(results.begin(), results.end(),
            [](const auto& a, const auto& b) { return a.inlierCount > b.inlierCount; });
}

}  // namespace

// The gradient images are declared here with 2 before 1, but `beginFrame` takes 1 before 2; take
// care when changing either call.
void TargetDetector::detect(std::uint64_t timestamp, const img::GreyImage& frame,
                            img::GreyImage& gradientImage2, img::GreyImage& gradientImage1,
                            DetectionResults& results, TargetDetectorOptionalData* optional,
                            MatchStatistics* statistics) {
  const std::lock_guard running(frameMutex_);
  results.clear();
  Pass pass;
  pass.snapshot = takeSnapshot();
  pass.statistics = statistics;
  if (!latched_.cameraMatrix) {
    LogMessage(LogLevel::Error, kDetectorLogTag) << "Camera matrix not set.";
    return;
  }
  if (optional) optional->corners.clear();
  if (!beginPass(pass)) return;

  beginFrame(timestamp, frame, gradientImage1, gradientImage2);
  pushHistoryEntries(pass.snapshot, timestamp, latched_.portraitOrientation);
  // Returning here skips `endPass`, so the frame counter stands still and a guide homography
  // remains set for a later frame.
  if (!findCorners(pass, optional)) return;
  followFocusedTargets(pass);

  int located = 0;
  for (TargetInfo* target : chooseWorkList(pass)) {
    // Only successes count towards the limit: with a limit of 1, targets are tried until the first
    // is located, and the rest of the list is left alone.
    if (locateTarget(pass, *target) && ++located >= latched_.maxTrackedPerFrame) break;
  }
  collectResults(pass.snapshot, latched_.portraitOrientation, results);
  endPass(pass, results.size());
}

/// False when there is nothing to look for.
bool TargetDetector::beginPass(Pass& pass) {
  const auto slicedCount = static_cast<float>(countActive(pass.snapshot, kSliced));
  pass.focused = countActive(pass.snapshot, kFocused) > 0;
  if (slicedCount == 0 && !pass.focused) return false;

  // Adding 0.5 before the cast rounds to the nearest count: 10 sliced targets give 3.83, hence 3,
  // and 5 give 2.165, hence 2. The value is read back into latched_ so that this very frame goes
  // by it.
  setScanCount(static_cast<unsigned>(slicedCount * kScannedShare + 0.5F));
  latched_.scanCount = getScanCount();
  pass.configuration = pass.focused ? latched_.focused : latched_.sliced;
  stageTimes_.beginFrame();
  prepareRecords(pass.snapshot);
  return true;
}

/// False when there are too few to go on.
bool TargetDetector::findCorners(const Pass& pass, TargetDetectorOptionalData* optional) {
  const Configuration& configuration = pass.configuration;
  stageTimes_.measure(Stage::Pyramid, [&] { buildPyramid(); });
  stageTimes_.measure(Stage::Corners, [&] {
    detectCorners(configuration.cornerThreshold, configuration.maxCorners, optional);
  });

  std::ptrdiff_t count = 0;
  for (const auto& level : pyramid_.levels()) count += std::ssize(level.corners);
  if (count >= configuration.minCorners) return true;
  LogMessage(LogLevel::Verbose, kDetectorLogTag)
      << "Detected " << count << " corners over all scales -> TOO FEW CORNERS (need "
      << configuration.minCorners << ")";
  return false;
}

void TargetDetector::followFocusedTargets(const Pass& pass) {
  stageTimes_.measure(Stage::Patches, [&] {
    if (pass.focused) {
      trackPatches(pass.snapshot, pass.configuration.minTrackingInliers);
    } else if (!patchFrames_.empty()) {
      // Without a focused target the stored patch frames run out one per frame instead of
      // vanishing at once.
      patchFrames_.erase(patchFrames_.begin());
    }
  });
}

/// Extracts the frame's features and matches them with the target's, unless that is done.
void TargetDetector::matchTarget(Pass& pass, TargetInfo& target) {
  // The features stay in the pass, so the first target that needs them pays for the extraction and
  // later ones reuse them.
  if (pass.features->empty()) {
    stageTimes_.measure(Stage::Features, [&] {
      extractFrameFeatures(static_cast<unsigned>(pass.configuration.maxFeaturesPerLevel),
                           *pass.features);
    });
  }
  if (target.history.back().correspondences.empty()) {
    stageTimes_.measure(Stage::Matching,
                        [&] { findCorrespondences(target, *pass.features, pass.statistics); });
  }
}

void TargetDetector::endPass(const Pass& pass, std::size_t resultCount) {
  stageTimes_.endFrame();
  LogMessage(LogLevel::Verbose, kDetectorLogTag)
      << resultCount << "/" << pass.snapshot.size() << " tgts (" << pass.scannedTargets.size()
      << " scan)  (" << stageTimes_ << ")";
  ++frameCounter_;
  // The reset goes to the shared settings, since latched_ is only this frame's copy; otherwise the
  // next frame would take the guide over again.
  if (latched_.guideHomography) {
    changeSettings([](DetectorSettings& settings) { settings.guideHomography.reset(); });
  }
}

}  // namespace zembrit::tracking
