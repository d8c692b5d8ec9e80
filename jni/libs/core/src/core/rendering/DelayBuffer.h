#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "core/rendering/InstancePoolAllocator.h"
#include "ostrium/log/Failure.h"
#include "ostrium/log/Log.h"

namespace core::rendering {

/// The newest items of a stream, by their timestamps. One thread fills it, and another asks for the
/// item of an earlier instant. Items that drop out are handed out again by `acquire`; the one that
/// was chosen last, which is still on show, only once another has been chosen.
///
/// When the delay falls, the reader drops more items than the filler takes, and the spares would
/// pile up for good: each is a framebuffer the size of the view. So `acquire` destroys the spares
/// that no acquisition of a whole window needed, and the buffer holds what the current delay needs
/// within that window. The window is what evens out the two threads' jitter: a spare that one of
/// its acquisitions took stays.
template <typename T, typename Allocator = InstancePoolAllocator<T>>
class DelayBuffer {
 public:
  /// Acquisitions over which a spare must lie unused to be destroyed.
  static constexpr int kSpareWindow = 8;

  struct Element {
    std::uint64_t timestamp = 0;
    std::unique_ptr<T> item;
  };

  explicit DelayBuffer(std::uint32_t capacity) : capacity_(capacity) {
    OSTRIUM_FORCED_ASSERT(capacity > 0);
  }

  /// An item to fill: a used one if there is any. Spares that it gives up die here, outside the
  /// lock, on the caller's thread.
  std::unique_ptr<T> acquire() {
    std::vector<std::unique_ptr<T>> unneeded;
    const std::lock_guard lock(mutex_);
    unneeded = takeIdleSpares();
    return allocator_->acquire();
  }

  /// Gives back an item that was acquired but is not to be added.
  void recycle(std::unique_ptr<T> item) {
    const std::lock_guard lock(mutex_);
    allocator_->recycle(std::move(item));
  }

  /// An item that already has this timestamp is destroyed.
  void addCreatedItem(std::uint64_t timestamp, std::unique_ptr<T> item) {
    OSTRIUM_FORCED_ASSERT(item != nullptr);
    const std::lock_guard lock(mutex_);
    for (Element& element : elements_) {
      if (element.timestamp != timestamp) continue;
      if (element.item.get() == shown_) shown_ = nullptr;
      element.item = std::move(item);
      return;
    }
    while (elements_.size() >= capacity_) dropFront();
    elements_.push_back({timestamp, std::move(item)});
  }

  /// Chooses the newest element that is not later than `timestamp`, and drops those that were added
  /// before it. `read` gets it under the lock. False, and nothing changes, when there is none.
  template <typename Reader>
  bool request(std::uint64_t timestamp, Reader&& read) {
    const std::lock_guard lock(mutex_);
    const Element* const chosen = newestUpTo(timestamp);
    if (!chosen) {
      zembrit::LogMessage(zembrit::LogLevel::Debug)
          << (elements_.empty() ? "DelayBuffer::request buffer is empty"
                                : "DelayBuffer::request no suitable element found");
      return false;
    }
    shown_ = chosen->item.get();
    if (heldBack_) allocator_->recycle(std::move(heldBack_));
    while (elements_.front().item.get() != shown_) dropFront();
    read(std::as_const(elements_.front()));
    return true;
  }

  /// Destroys the elements. The spares stay.
  void clear() {
    const std::lock_guard lock(mutex_);
    elements_.clear();
    heldBack_.reset();
    shown_ = nullptr;
  }

  /// Destroys the spares.
  void releaseSpares() {
    const std::lock_guard lock(mutex_);
    allocator_ = std::make_unique<Allocator>();
    startSpareWindow();
  }

 private:
  /// Needs mutex_. Those of the spares that no acquisition of the window that ends here needed.
  std::vector<std::unique_ptr<T>> takeIdleSpares() {
    std::vector<std::unique_ptr<T>> idle;
    fewestSpares_ = std::min(fewestSpares_, allocator_->spareCount());
    if (++acquisitionsInWindow_ < kSpareWindow) return idle;
    // Each acquisition takes one: the leanest of the window needed one, and the others none.
    for (std::size_t i = 1; i < fewestSpares_; ++i) {
      idle.push_back(allocator_->takeLastSpare());
    }
    startSpareWindow();
    return idle;
  }

  void startSpareWindow() {
    acquisitionsInWindow_ = 0;
    fewestSpares_ = std::numeric_limits<std::size_t>::max();
  }

  const Element* newestUpTo(std::uint64_t timestamp) const {
    const Element* newest = nullptr;
    for (const Element& element : elements_) {
      if (element.timestamp > timestamp) continue;
      if (!newest || element.timestamp > newest->timestamp) newest = &element;
    }
    return newest;
  }

  void dropFront() {
    std::unique_ptr<T> item = std::move(elements_.front().item);
    elements_.pop_front();
    if (item.get() == shown_) {
      heldBack_ = std::move(item);
    } else {
      allocator_->recycle(std::move(item));
    }
  }

  const std::uint32_t capacity_;
  std::mutex mutex_;
  /// In the order in which they were added.
  std::deque<Element> elements_;
  std::unique_ptr<Allocator> allocator_ = std::make_unique<Allocator>();
  const T* shown_ = nullptr;
  /// The item on show, once newer ones have pushed it out.
  std::unique_ptr<T> heldBack_;
  int acquisitionsInWindow_ = 0;
  /// At the acquisitions of the current window.
  std::size_t fewestSpares_ = std::numeric_limits<std::size_t>::max();
};

}  // namespace core::rendering
