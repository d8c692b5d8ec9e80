#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/animation/AnimatableBase.h"
#include "ostrium/thread/Locked.h"

namespace core::animation {

/// Advances animations once per frame. Any thread may add while the render thread updates.
class Timeline {
 public:
  /// Does not keep the object alive.
  void add(const std::shared_ptr<AnimatableBase>& animatable);

  /// Updates the active objects in the order in which they were added, and forgets the dead ones.
  void update(std::uint64_t time);

 private:
  zembrit::thread::Locked<std::vector<std::weak_ptr<AnimatableBase>>> entries_;
};

}  // namespace core::animation
