#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <utility>

namespace core::rendering {

/// Keeps instances that are costly to make, and hands them out in the order in which they came
/// back.
template <typename T>
class InstancePoolAllocator {
 public:
  /// Without `locking`, the owner keeps its threads apart.
  explicit InstancePoolAllocator(bool locking = false) : locking_(locking) {}

  /// A spare, or else a new instance.
  std::unique_ptr<T> acquire() {
    const auto lock = lockIfNeeded();
    if (free_.empty()) return std::make_unique<T>();
    std::unique_ptr<T> instance = std::move(free_.front());
    free_.pop_front();
    return instance;
  }

  void recycle(std::unique_ptr<T> instance) {
    const auto lock = lockIfNeeded();
    free_.push_back(std::move(instance));
  }

  std::size_t spareCount() {
    const auto lock = lockIfNeeded();
    return free_.size();
  }

  /// The spare that would be handed out last, for its owner to destroy; null when there is none.
  std::unique_ptr<T> takeLastSpare() {
    const auto lock = lockIfNeeded();
    if (free_.empty()) return nullptr;
    std::unique_ptr<T> instance = std::move(free_.back());
    free_.pop_back();
    return instance;
  }

 private:
  std::unique_lock<std::mutex> lockIfNeeded() {
    return locking_ ? std::unique_lock(mutex_) : std::unique_lock<std::mutex>();
  }

  std::deque<std::unique_ptr<T>> free_;
  std::mutex mutex_;
  const bool locking_;
};

}  // namespace core::rendering
