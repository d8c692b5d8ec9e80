#pragma once

#include <boost/circular_buffer.hpp>

#include <cstdint>
#include <mutex>

namespace zembrit::tracking {

/// The pace at which frames reach the detector, in microseconds. Safe on any thread; its lock is a
/// leaf.
///
/// Both means divide the span of n timestamps by n, not by n - 1. A frame older than the one
/// before, or one that comes after a gap, starts the timing anew.
class FrameTiming {
 public:
  void addFrame(std::uint64_t timestamp, bool focusedTargetTracked);

  /// Of the latest 30 frames; 0 before there are two.
  std::uint64_t meanFrameInterval() const;

  /// How far tracking lags the camera: the mean interval of the current run of frames with a
  /// tracked focused target, raised to the minimum and then lowered to the maximum.
  std::uint64_t cameraDelay() const;
  void setCameraDelayMinimum(std::uint64_t delay);
  void setCameraDelayMaximum(std::uint64_t delay);

  /// The shortest time between two frames that counts as a gap in the frames, as of a pause or of a
  /// camera stopped and started again, rather than as an interval: the frames on either side of it
  /// are of two stretches that have nothing to do with each other.
  std::uint64_t shortestGap() const;

 private:
  // These need timingMutex_.
  std::uint64_t meanFrameIntervalLocked() const;
  std::uint64_t shortestGapLocked() const;

  mutable std::mutex timingMutex_;
  boost::circular_buffer<std::uint64_t> frameTimestamps_{30};
  boost::circular_buffer<std::uint64_t> focusedTrackedTimestamps_{60};
  std::uint64_t cameraDelayMinimum_ = 50'000;
  std::uint64_t cameraDelayMaximum_ = 300'000;
};

}  // namespace zembrit::tracking
