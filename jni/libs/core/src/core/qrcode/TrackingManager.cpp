/*
 * Holds a short queue of copied frames between the threads that deliver them and the worker that
 * runs detection. Pixel buffers circulate: a free or evicted one is filled outside the lock,
 * queued, processed and put back on the free list. The worker feeds each raw result into the next
 * pass and hands out a copy in which a brief failure to decode is bridged with the last text. The
 * queue must stay in ascending order of time, as both its ends are judged by that.
 */
#include "core/qrcode/TrackingManager.h"

#include "core/qrcode/Detection.h"
#include "ostrium/util/CheckedSize.h"

namespace core::qrcode {
namespace {

constexpr std::size_t kMaxPendingFrames = 3;
constexpr std::uint64_t kTextMemoryMicros = 2'000'000;

}  // namespace

void TrackingManager::setCamera(float fx, float fy, float cx, float cy) {
  const std::lock_guard lock(mutex_);
  settings_.setCamera(fx, fy, cx, cy);
  settings_.estimatePose = true;
}

void TrackingManager::setOrientation(int value) {
  const std::lock_guard lock(mutex_);
  if (value == 0 || value == 1) settings_.orientation = value;
}

int TrackingManager::getOrientation() const {
  const std::lock_guard lock(mutex_);
  return settings_.orientation;
}

bool TrackingManager::queueFrame(std::uint64_t timestamp, const unsigned char* pixels,
                                 int rowStride, int width, int height) {
  // Checked first, so that a frame without a valid size does not push out a waiting one.
  const auto bytes = zembrit::util::checkedSize(rowStride, height);
  std::optional<Frame> frame = bytes ? takeFrameToFill(timestamp) : std::nullopt;
  if (!frame) return false;
  frame->pixels.assign(pixels, pixels + *bytes);

  const std::lock_guard lock(mutex_);
  // A recycled frame still has its old fields, so only its buffer is taken over.
  pendingFrames_.push_back({timestamp, std::move(frame->pixels), rowStride, width, height});
  return true;
}

std::vector<QRCodeResult> TrackingManager::process(std::uint64_t timestamp) {
  std::unique_lock lock(mutex_);
  std::optional<Frame> frame = takeNewestUpTo(timestamp);
  if (!frame) return {};
  // A copy, so a setting changed during the pass takes effect with the next one.
  const DetectorSettings settings = settings_;
  lock.unlock();

  lastResult_ = detectAndDecode(settings, frame->pixels.data(), frame->rowStride, frame->width,
                                frame->height, lastResult_, kHybridBinarizer);
  QRCodeResult result = lastResult_;  // The next pass must still see the code as it was.
  bridgeDecodingGap(timestamp, result);

  lock.lock();
  freeFrames_.push_back(std::move(*frame));
  return {std::move(result)};
}

std::optional<TrackingManager::Frame> TrackingManager::takeFrameToFill(std::uint64_t timestamp) {
  const std::lock_guard lock(mutex_);
  // Comparing with the back is enough in an ascending queue. A refused frame leaves before
  // anything is evicted.
  if (!pendingFrames_.empty() && pendingFrames_.back().timestamp >= timestamp) return std::nullopt;
  Frame frame;
  if (pendingFrames_.size() >= kMaxPendingFrames) {
    frame = std::move(pendingFrames_.front());
    pendingFrames_.pop_front();
  } else if (!freeFrames_.empty()) {
    frame = std::move(freeFrames_.back());
    freeFrames_.pop_back();
  }
  return frame;
}

std::optional<TrackingManager::Frame> TrackingManager::takeNewestUpTo(std::uint64_t timestamp) {
  std::optional<Frame> newest;
  // With frames at 10, 20 and 30 and a timestamp of 25, the frame at 10 goes to the free list, 20
  // is returned and 30 waits on.
  while (!pendingFrames_.empty() && pendingFrames_.front().timestamp <= timestamp) {
    if (newest) freeFrames_.push_back(std::move(*newest));
    newest = std::move(pendingFrames_.front());
    pendingFrames_.pop_front();
  }
  return newest;
}

// After a decode at 5,000,000 a code that is merely found at 6,500,000 gets the text, but at
// 7,000,000 the gap has reached the limit. The test for an earlier timestamp comes first because
// the unsigned difference would wrap around. A pass that finds nothing leaves the memory alone.
void TrackingManager::bridgeDecodingGap(std::uint64_t timestamp, QRCodeResult& result) {
  if (result.decoded) {
    lastDecodeTime_ = timestamp;
    lastText_ = result.text;
  } else if (result.found && !lastText_.empty()) {
    // Where the clock went back, as another one's, the text is of a time that it cannot tell.
    if (timestamp < lastDecodeTime_ || timestamp - lastDecodeTime_ >= kTextMemoryMicros) {
      // From here on nothing is bridged until another decode.
      lastText_.clear();
    }
    result.text = lastText_;
    result.decoded = !lastText_.empty();
  }
}

}  // namespace core::qrcode
