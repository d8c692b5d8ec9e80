#include "trevik/tracking/FrameTiming.h"

#include <algorithm>

namespace zembrit::tracking {

void FrameTiming::addFrame(std::uint64_t timestamp, bool focusedTargetTracked) {
  const std::lock_guard lock(timingMutex_);
  // Frames of another clock, such as an app's own: spans across the two mean nothing, and would
  // wrap below 0.
  if (!frameTimestamps_.empty() && timestamp < frameTimestamps_.back()) {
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

}  // namespace zembrit::tracking
