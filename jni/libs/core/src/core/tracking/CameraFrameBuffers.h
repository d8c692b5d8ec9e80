#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "ostrium/img/Image.h"

namespace core::tracking {

/// Two grey frames, so that the camera can fill one while the tracker reads the other. A frame that
/// nobody reads may be overwritten at once: a slow tracker skips frames and never queues them.
class CameraFrameBuffers {
 public:
  /// Names one filling of one buffer.
  struct Ticket {
    std::size_t buffer;
    std::uint64_t filling;
    std::uint64_t timestamp;
  };

  /// The first buffer that is neither being filled nor read, for the caller alone until `unlock`.
  std::optional<Ticket> lock(std::uint64_t timestamp);
  std::vector<unsigned char>& pixels(const Ticket& locked) {
    return buffers_[locked.buffer].pixels;
  }

  /// Returns whether the buffer holds a frame of this size, and so can be read.
  bool unlock(const Ticket& ticket, int width, int height);

  /// Calls `reader` with the frame, unless that has been overwritten.
  void read(const Ticket& ticket,
            const std::function<void(const zembrit::img::GreyImage&)>& reader);

 private:
  struct CameraFrameBuffer {
    std::vector<unsigned char> pixels;
    std::uint64_t filling = 0;
    int width = 0;
    int height = 0;
    int useCount = 0;
    bool locked = false;
  };

  std::mutex mutex_;  // For all but the pixels.
  std::array<CameraFrameBuffer, 2> buffers_;
};

}  // namespace core::tracking
