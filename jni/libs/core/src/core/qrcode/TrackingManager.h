#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/qrcode/DetectorSettings.h"
#include "core/qrcode/QRCodeResult.h"

namespace core::qrcode {

/// Turns a stream of camera frames into a stream of results. Any thread may queue frames and change
/// settings; one worker calls `process`. Timestamps are in microseconds.
class TrackingManager {
 public:
  /// Passes estimate poses from here on.
  void setCamera(float fx, float fy, float cx, float cy);
  /// See DetectorSettings. Values other than 0 and 1 are ignored.
  void setOrientation(int value);
  int getOrientation() const;

  /// Copies the frame, and drops the oldest when too many wait. Refuses one that is not newer than
  /// all that wait.
  bool queueFrame(std::uint64_t timestamp, const unsigned char* pixels, int rowStride, int width,
                  int height);

  /// One result for the newest waiting frame that is not later than `timestamp`, or none without
  /// such a frame. Older frames are dropped. A code that is in view but does not decode keeps its
  /// text for two seconds.
  std::vector<QRCodeResult> process(std::uint64_t timestamp);

 private:
  struct Frame {
    std::uint64_t timestamp = 0;
    std::vector<unsigned char> pixels;
    int rowStride = 0;
    int width = 0;
    int height = 0;
  };

  std::optional<Frame> takeFrameToFill(std::uint64_t timestamp);
  /// Needs mutex_.
  std::optional<Frame> takeNewestUpTo(std::uint64_t timestamp);
  void bridgeDecodingGap(std::uint64_t timestamp, QRCodeResult& result);

  mutable std::mutex mutex_;  // Never held over a copy or a pass.
  DetectorSettings settings_;
  std::deque<Frame> pendingFrames_;
  std::vector<Frame> freeFrames_;

  // The worker's own.
  QRCodeResult lastResult_;
  std::uint64_t lastDecodeTime_ = 0;
  std::string lastText_;
};

}  // namespace core::qrcode
