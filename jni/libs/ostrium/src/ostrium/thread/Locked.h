#pragma once

#include <mutex>
#include <utility>

namespace zembrit::thread {

/// A value behind a leaf lock of its own, for what one thread sets while another reads it.
template <typename T>
class Locked {
 public:
  Locked() = default;
  explicit Locked(T value) : value_(std::move(value)) {}

  T get() const {
    const std::lock_guard lock(mutex_);
    return value_;
  }

  /// The old value dies outside the lock, so its destructor may take other locks.
  void set(T value) { exchange(std::move(value)); }

  T exchange(T value) {
    const std::lock_guard lock(mutex_);
    return std::exchange(value_, std::move(value));
  }

  /// Calls `function` with the value, under the lock. It must not call Java or take another lock.
  template <typename Function>
  auto with(Function&& function) {
    const std::lock_guard lock(mutex_);
    return function(value_);
  }

  template <typename Function>
  auto with(Function&& function) const {
    const std::lock_guard lock(mutex_);
    return function(value_);
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

}  // namespace zembrit::thread
