#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/animation/AnimatableBase.h"
#include "ostrium/thread/Locked.h"

namespace core::animation {

/// Advances animations once per frame. Any thread may add while the render thread updates.
class Timeline {
 public:
  /// Does not keep the object alive. Forgets the dead ones whenever their number may have come to
  /// match the living, so the list stays bounded while no frame is drawn.
  void add(const std::shared_ptr<AnimatableBase>& animatable);

  /// Updates the active objects in the order in which they were added, and forgets the dead ones.
  void update(std::uint64_t time);

  /// The entries, some of them dead.
  std::size_t size() const {
    return entries_.with([](const Entries& entries) { return entries.list.size(); });
  }

 private:
  struct Entries {
    std::vector<std::weak_ptr<AnimatableBase>> list;
    /// The size at which `add` forgets the dead.
    std::size_t pruneAt = 0;
  };

  zembrit::thread::Locked<Entries> entries_;
};

}  // namespace core::animation
