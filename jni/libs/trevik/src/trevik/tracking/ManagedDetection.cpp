/*
 * Runs the detector on a frame, publishes the results by timestamp and reports which targets came
 * and went. A frame first drops targets not seen for too long, then sets the modes from what the
 * previous frame found, runs the pipeline without the main lock, and takes the lock again to
 * record sightings and call back. The getters read from the result queue, so they can ask about
 * earlier frames from other threads.
 */
#include <algorithm>

#include "trevik/tracking/ManagedTargetDetector.h"

namespace zembrit::tracking {
namespace {

/// How long a target counts as seen after its last result, beyond the time that a frame takes.
constexpr std::uint64_t kLostAfterUs = 400'000;

/// How often all targets go back to being scanned while nothing is found.
constexpr std::uint64_t kRescanPeriodUs = 200'000;

/// Both are sorted.
bool hasMoreThan(const std::vector<std::string>& ids, const std::vector<std::string>& others) {
  // With ids a and c against a and b, c is missing from the others, so the answer is true.
  return !std::includes(others.begin(), others.end(), ids.begin(), ids.end());
}

}  // namespace

std::vector<std::string> ManagedTargetDetector::detect(std::uint64_t timestamp,
                                                       const img::GreyImage& frame) {
  {
    // The lock must be released at the end of this block, since assignModes takes the same mutex,
    // which is not recursive.
    const std::lock_guard lock(mutex_);
    expireTargets(timestamp);
    if (getNumberOfTargets() == 0) {
      // The frame is published even without targets, as one that has no results.
      resultQueue_.publishResults(timestamp, {});
      return {};
    }
  }
  assignModes();
  const DetectionResults results = runPipeline(timestamp, frame);

  const std::lock_guard lock(mutex_);
  std::vector<std::string> ids;
  for (const TargetDetectionResult& result : results) {
    if (!TargetDetector::hasTarget(result.targetId)) continue;  // Removed during the frame.
    recordSighting(result);
    ids.push_back(result.targetId);
  }
  announceChanges(ids, frame);
  // This has to follow announceChanges, which compares with the ids of the frame before.
  previousDetectedIds_ = ids;
  return ids;
}

void ManagedTargetDetector::expireTargets(std::uint64_t timestamp) {
  for (auto seen = lastDetectionTimestamps_.begin(); seen != lastDetectionTimestamps_.end();) {
    // The iterator moves on before the entry is taken out, since extraction makes the iterator to
    // that entry useless for going further.
    const auto current = seen++;
    // Adding to the older time avoids an unsigned subtraction that could wrap. A target seen at
    // 1,000,000 with a frame duration of 30,000 is kept up to and including 1,430,000.
    if (current->second + lastDetectionDurationUs_ + kLostAfterUs >= timestamp) continue;
    // The extracted node keeps the id alive for the callback, when the map no longer has it.
    const auto lost = lastDetectionTimestamps_.extract(current);
    if (onTargetLost_) onTargetLost_(lost.key());
  }
}

void ManagedTargetDetector::assignModes() {
  const std::uint64_t interval = meanFrameInterval();
  const std::lock_guard lock(mutex_);
  // At a mean interval of 40,000 the period is 5 frames. An interval of 0 cannot be divided by and
  // leaves the period as it was.
  if (interval != 0) detectionModeRegistry_.setPeriod(static_cast<int>(kRescanPeriodUs / interval));
  detectionModeRegistry_.update(previousDetectedIds_);
}

DetectionResults ManagedTargetDetector::runPipeline(std::uint64_t timestamp,
                                                    const img::GreyImage& frame) {
  using namespace std::chrono;
  const steady_clock::time_point start = steady_clock::now();
  // Shared, because the queue keeps it beyond this frame and getOptionalData hands it to callers.
  const auto optionalData = std::make_shared<TargetDetectorOptionalData>();
  optionalData->keepCorners = keepCorners_;
  img::GreyImage unusedGradients[2];
  DetectionResults results;
  TargetDetector::detect(timestamp, frame, unusedGradients[0], unusedGradients[1], results,
                         optionalData.get(), nullptr);

  timing_.addFrame(timestamp, std::any_of(results.begin(), results.end(), [&](const auto& result) {
                     return result.tracked && getTargetMode(result.targetId) == kFocused;
                   }));
  resultQueue_.publishResults(timestamp, results);
  resultQueue_.setOptionalData(timestamp, optionalData);
  // The time includes publishing. The next frame's expireTargets adds it to the grace period, so
  // that slow frames do not make targets count as lost.
  lastDetectionDurationUs_ = duration_cast<microseconds>(steady_clock::now() - start).count();
  return results;
}

void ManagedTargetDetector::recordSighting(const TargetDetectionResult& result) {
  // The lookup must come before the assignment below, which makes the id known. A target is found
  // again only after expireTargets or removeAllTargets has dropped its time.
  if (onTargetFound_ && !lastDetectionTimestamps_.contains(result.targetId)) {
    onTargetFound_(result.targetId);
  }
  lastDetectionTimestamps_[result.targetId] = result.timestamp;
}

void ManagedTargetDetector::announceChanges(std::vector<std::string>& ids,
                                            const img::GreyImage& frame) {
  // Returning before the sort leaves the ids in the order of the results.
  if (!onTargetsAppeared_ && !onTargetsDisappeared_) return;
  std::sort(ids.begin(), ids.end());
  // The earlier ids may come from a frame without callbacks and so be unsorted, which
  // std::includes does not allow.
  std::sort(previousDetectedIds_.begin(), previousDetectedIds_.end());
  // Both callbacks can run for one frame: going from a to b, b has appeared and a has disappeared.
  if (onTargetsAppeared_ && hasMoreThan(ids, previousDetectedIds_)) onTargetsAppeared_(frame);
  if (onTargetsDisappeared_ && hasMoreThan(previousDetectedIds_, ids)) onTargetsDisappeared_(frame);
}

void ManagedTargetDetector::addExternalResults(std::uint64_t timestamp,
                                               const DetectionResults& results) {
  resultQueue_.publishResults(timestamp, results);
  const std::lock_guard lock(mutex_);
  // These ids are not checked against the targets, and they expire like the detector's own, with
  // the same callbacks.
  for (const TargetDetectionResult& result : results) recordSighting(result);
}

std::vector<DetectedKey> ManagedTargetDetector::getDetectedKeys(std::uint64_t timestamp) {
  const ResultQueue::Entry entry = resultQueue_.entryFor(timestamp, timing_.shortestGap());
  std::vector<DetectedKey> keys;
  if (!entry.results) return keys;
  // Frames that were tracked before a switch of orientation have their poses in the convention
  // that is no longer set: the app would draw them a quarter turn off.
  const int orientation = settings().portraitOrientation;
  for (TargetDetectionResult& result : *entry.results) {
    // A result that carries no orientation is let through.
    if (result.portraitOrientation && *result.portraitOrientation != orientation) continue;
    keys.push_back({std::move(result.targetId), result.timestamp, result.modelView});
  }
  return keys;
}

std::shared_ptr<TargetDetectorOptionalData> ManagedTargetDetector::getOptionalData(
    std::uint64_t timestamp) {
  return resultQueue_.entryFor(timestamp, timing_.shortestGap()).optionalData;
}

void ManagedTargetDetector::getCorners(std::uint64_t timestamp, std::vector<Point>& out) {
  const auto optionalData = getOptionalData(timestamp);
  if (!optionalData) return;
  // Sorting a copy leaves the shared data as it is for other callers.
  std::vector<corner::Corner> corners = optionalData->corners;
  std::sort(corners.begin(), corners.end(),
            [](const auto& a, const auto& b) { return a.score > b.score; });
  for (const corner::Corner& corner : corners) out.push_back(positionOf(corner));
}

}  // namespace zembrit::tracking
