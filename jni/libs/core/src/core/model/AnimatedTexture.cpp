/*
 * Picks the frame to show from the time elapsed in a repeating cycle. `addFrame` lays the frames
 * end to end in milliseconds, and `getTexture` searches those start times in microseconds.
 */
#include "core/model/AnimatedTexture.h"

#include <algorithm>
#include <string>

#include "ostrium/log/Failure.h"

namespace core::model {
namespace {

/// Saturates.
std::uint64_t toMicroseconds(std::int64_t milliseconds) {
  constexpr std::uint64_t kPerMillisecond = 1000;
  return std::min<std::uint64_t>(milliseconds, UINT64_MAX / kPerMillisecond) * kPerMillisecond;
}

}  // namespace

// May move the stored frames, so a pointer from an earlier getTexture call must not be used
// afterwards.
void AnimatedTexture::addFrame(Texture texture, std::int32_t durationMs) {
  durationMs = std::max(durationMs, 0);
  const std::int64_t startMs = frames_.empty() ? 0 : frames_.back().endMs;
  frames_.push_back({std::move(texture), durationMs, startMs, startMs + durationMs});
}

void AnimatedTexture::requireFrames(const char* operation) const {
  if (!frames_.empty()) return;
  throwLoggedRuntimeError(std::string("core::model::AnimatedTexture::") + operation +
                          "(): animated texture has no frames");
}

int AnimatedTexture::width() const {
  requireFrames("width");
  return frames_.front().texture.width();
}

int AnimatedTexture::height() const {
  requireFrames("height");
  return frames_.front().texture.height();
}

Texture* AnimatedTexture::getTexture(std::uint64_t timestamp) {
  // A clock that went back, as another one's, starts the animation anew.
  if (startTime_ == 0 || timestamp < startTime_) startTime_ = timestamp;
  requireFrames("getTexture");

  // The very end of a cycle still belongs to its last frame.
  std::uint64_t elapsed = timestamp - startTime_;
  const std::uint64_t total = toMicroseconds(frames_.back().endMs);
  // For frames of 100 and 50 ms, 370000 wraps to 70000 and shows the first one. A total of 0 skips
  // the modulo, which would divide by zero.
  if (total != 0 && elapsed > total) {
    elapsed %= total;
    startTime_ = timestamp - elapsed;
  }
  // Finds the last frame that has started. The first starts at 0, so there is always one before
  // `next`. A frame of zero length gives way to its successor.
  const auto next = std::ranges::partition_point(
      frames_, [elapsed](const Frame& frame) { return toMicroseconds(frame.startMs) <= elapsed; });
  return &std::prev(next)->texture;
}

}  // namespace core::model
