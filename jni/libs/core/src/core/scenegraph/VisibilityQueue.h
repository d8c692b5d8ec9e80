#pragma once

#include <memory>
#include <set>

#include "core/util/Visibility.h"

namespace core::rendering {

/// Tells observers when they start and stop being drawn, and keeps them alive in between. Has no
/// lock: the renderer's mutex guards it.
class VisibilityQueue {
 public:
  VisibilityQueue() = default;
  VisibilityQueue(const VisibilityQueue&) = delete;
  VisibilityQueue& operator=(const VisibilityQueue&) = delete;

  /// Counts the observer as drawn in this frame.
  void queue(const std::shared_ptr<util::VisibilityObserver>& observer) {
    queued_.insert(observer);
  }

  /// Ends the frame: notifies those that entered, and then those that left. What they queue
  /// meanwhile counts for the next frame.
  void updateVisibility();

  /// Forgets everyone, and tells no one.
  void clear();

 private:
  using Observers = std::set<std::shared_ptr<util::VisibilityObserver>>;

  Observers visible_;
  Observers queued_;
};

}  // namespace core::rendering
