#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

namespace zembrit::util {

/// Recycles objects: when the last pointer to an instance goes, `Resetter` resets it and it waits
/// to be handed out again, oldest first. The pool must be owned by a std::shared_ptr. Instances do
/// not keep it alive, and may outlive it.
template <typename T, typename Resetter>
class AutomaticInstancePool
    : public std::enable_shared_from_this<AutomaticInstancePool<T, Resetter>> {
 public:
  explicit AutomaticInstancePool(bool threadSafe = true) : threadSafe_(threadSafe) {}

  /// A new instance, or a used one as `Resetter` left it.
  std::shared_ptr<T> acquireInstance() {
    Deleter deleter{this->shared_from_this()};
    std::unique_ptr<T> instance;
    {
      const auto lock = lockIfThreadSafe();
      deleter.generation = generation_;
      if (!freeInstances_.empty()) {
        instance = std::move(freeInstances_.front());
        freeInstances_.pop_front();
      }
    }
    if (!instance) instance = std::make_unique<T>();
    return {instance.release(), std::move(deleter)};
  }

  std::shared_ptr<T> acquireInstance(const T& value) {
    std::shared_ptr<T> instance = acquireInstance();
    *instance = value;
    return instance;
  }

  /// Frees the waiting instances. Those in use will be freed too, and not come back.
  void clear() {
    std::deque<std::unique_ptr<T>> freedAfterUnlocking;
    const auto lock = lockIfThreadSafe();
    freedAfterUnlocking.swap(freeInstances_);
    ++generation_;
  }

  std::size_t freeCount() const {
    const auto lock = lockIfThreadSafe();
    return freeInstances_.size();
  }

 private:
  struct Deleter {
    std::weak_ptr<AutomaticInstancePool> pool;
    unsigned generation = 0;

    void operator()(T* pointer) const {
      std::unique_ptr<T> instance(pointer);
      const auto owner = pool.lock();
      if (!owner) return;
      // Before locking: what the instance lets go of may hold other instances.
      Resetter()(*instance);
      const auto lock = owner->lockIfThreadSafe();
      if (generation == owner->generation_) owner->freeInstances_.push_back(std::move(instance));
    }
  };

  std::unique_lock<std::mutex> lockIfThreadSafe() const {
    return threadSafe_ ? std::unique_lock(mutex_) : std::unique_lock<std::mutex>();
  }

  std::deque<std::unique_ptr<T>> freeInstances_;
  mutable std::mutex mutex_;
  const bool threadSafe_;
  unsigned generation_ = 0;  // Counts the calls of clear().
};

}  // namespace zembrit::util
