#pragma once

#include <atomic>
#include <cstdint>

namespace core::animation {

/// What a Timeline advances. All times of the animation classes are microseconds.
class AnimatableBase {
 public:
  virtual ~AnimatableBase() = default;

  virtual void update(std::uint64_t time) = 0;

  /// The timeline skips an inactive object.
  virtual void setActive(bool active) { active_ = active; }
  virtual bool isActive() const { return active_; }

 private:
  std::atomic<bool> active_{true};
};

}  // namespace core::animation
