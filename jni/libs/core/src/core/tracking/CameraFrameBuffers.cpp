/*
 * Passes frames from a filler to readers through per-buffer state under one mutex: lock reserves a
 * buffer, unlock opens it for reading, and read pins it with a use count. The pixels themselves
 * are touched outside the mutex, so the locked flag and the use count are what keep filler and
 * reader apart. A ticket carries the number of its filling, which shows whether it is out of date.
 */
#include "core/tracking/CameraFrameBuffers.h"

#include "ostrium/util/CheckedSize.h"
#include "ostrium/util/ScopeExit.h"

namespace core::tracking {

std::optional<CameraFrameBuffers::Ticket> CameraFrameBuffers::lock(std::uint64_t timestamp) {
  const std::lock_guard guard(mutex_);
  for (std::size_t i = 0; i < buffers_.size(); ++i) {
    CameraFrameBuffer& buffer = buffers_[i];
    if (buffer.locked || buffer.useCount > 0) continue;
    buffer.locked = true;
    // Raising the number voids older tickets for this buffer: one with filling 3 no longer matches
    // once this makes it 4.
    return Ticket{i, ++buffer.filling, timestamp};
  }
  return std::nullopt;
}

bool CameraFrameBuffers::unlock(const Ticket& ticket, int width, int height) {
  const std::lock_guard guard(mutex_);
  CameraFrameBuffer& buffer = buffers_[ticket.buffer];
  const std::size_t bytes = zembrit::util::checkedSize(width, height).value_or(0);
  const bool holdsFrame = bytes > 0 && bytes <= buffer.pixels.size();
  buffer.width = width;
  buffer.height = height;
  buffer.locked = false;
  // Voids the caller's own ticket too, so that a later read with it returns without calling the
  // reader.
  if (!holdsFrame) ++buffer.filling;
  return holdsFrame;
}

void CameraFrameBuffers::read(const Ticket& ticket,
                              const std::function<void(const zembrit::img::GreyImage&)>& reader) {
  CameraFrameBuffer& buffer = buffers_[ticket.buffer];
  {
    const std::lock_guard guard(mutex_);
    if (buffer.locked || buffer.filling != ticket.filling) return;
    ++buffer.useCount;
  }
  // Runs also when the reader throws; a count left above 0 would keep lock from ever choosing this
  // buffer again.
  const zembrit::util::ScopeExit giveBack([&] {
    const std::lock_guard guard(mutex_);
    --buffer.useCount;
  });
  reader({buffer.pixels.data(), buffer.width, buffer.height, buffer.width});
}

}  // namespace core::tracking
