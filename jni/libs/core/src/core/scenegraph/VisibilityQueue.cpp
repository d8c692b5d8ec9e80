/*
 * Compares the observers queued in this frame with those of the last and notifies the differences.
 */
#include "core/scenegraph/VisibilityQueue.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace core::rendering {

void VisibilityQueue::updateVisibility() {
  std::vector<std::shared_ptr<util::VisibilityObserver>> entered, left;
  std::ranges::set_difference(queued_, visible_, std::back_inserter(entered));
  std::ranges::set_difference(visible_, queued_, std::back_inserter(left));
  // Swapped before the callbacks, so that what they queue lands in the emptied set. `left` keeps
  // the departing observers alive until they are told.
  visible_ = std::exchange(queued_, {});

  for (const auto& observer : entered) observer->visibilityChanged(true);
  for (const auto& observer : left) observer->visibilityChanged(false);
}

void VisibilityQueue::clear() {
  visible_.clear();
  queued_.clear();
}

}  // namespace core::rendering
