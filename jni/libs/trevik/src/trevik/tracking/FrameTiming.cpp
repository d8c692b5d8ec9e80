#include "trevik/tracking/FrameTiming.h"

#include <algorithm>
#include <limits>

namespace zembrit::tracking {
namespace {

/// A gap is longer than this many times both the longest delay and the pace measured so far. No
/// delay reaches across it, so it is no pace at which the tracker works: taken for one, a pause of
/// seconds would hold the delay at its maximum for the whole run that follows. A tracker that is
/// merely slow, with every interval long, stays within its own pace and is measured as before.
constexpr std::uint64_t kGapFactor = 3;

/// Nor is a gap ever shorter than this, whatever maximum an app sets, so that frames that come
/// with the jitter of a camera and of a busy tracker are measured.
constexpr std::uint64_t kShortestGapUs = 500'000;

}  // namespace

void FrameTiming::addFrame(std::uint64_t timestamp, bool focusedTargetTracked) {
  const std::lock_guard lock(timingMutex_);
  // Frames of another clock, such as an app's own, and frames after a gap: spans across the two
  // mean nothing, and the first would wrap below 0.
  if (!frameTimestamps_.empty() && (timestamp < frameTimestamps_.back() ||
                                    timestamp - frameTimestamps_.back() >= shortestGapLocked())) {
    frameTimestamps_.clear();
    focusedTrackedTimestamps_.clear();
  }
  frameTimestamps_.push_back(timestamp);
  if (focusedTargetTracked) {
    focusedTrackedTimestamps_.push_back(timestamp);
  } else {
    focusedTrackedTimestamps_.clear();
  }
}

std::uint64_t FrameTiming::meanFrameInterval() const {
  const std::lock_guard lock(timingMutex_);
  return meanFrameIntervalLocked();
}

std::uint64_t FrameTiming::meanFrameIntervalLocked() const {
  if (frameTimestamps_.empty()) return 0;
  return (frameTimestamps_.back() - frameTimestamps_.front()) / frameTimestamps_.size();
}

std::uint64_t FrameTiming::cameraDelay() const {
  const std::lock_guard lock(timingMutex_);
  const auto& run = focusedTrackedTimestamps_;
  std::uint64_t interval = 0;
  if (run.size() >= 2) {
    interval = static_cast<std::uint64_t>(static_cast<float>(run.back() - run.front()) /
                                          static_cast<float>(run.size()));
  }
  return std::min(std::max(interval, cameraDelayMinimum_), cameraDelayMaximum_);
}

void FrameTiming::setCameraDelayMinimum(std::uint64_t delay) {
  const std::lock_guard lock(timingMutex_);
  cameraDelayMinimum_ = delay;
}

void FrameTiming::setCameraDelayMaximum(std::uint64_t delay) {
  const std::lock_guard lock(timingMutex_);
  cameraDelayMaximum_ = delay;
}

std::uint64_t FrameTiming::shortestGap() const {
  const std::lock_guard lock(timingMutex_);
  return shortestGapLocked();
}

std::uint64_t FrameTiming::shortestGapLocked() const {
  constexpr std::uint64_t kLongest = std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t longestInterval = std::max(cameraDelayMaximum_, meanFrameIntervalLocked());
  // An app may set any maximum.
  return longestInterval > kLongest / kGapFactor
             ? kLongest
             : std::max(kGapFactor * longestInterval, kShortestGapUs);
}

}  // namespace zembrit::tracking
