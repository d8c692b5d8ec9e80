#include "core/animation/Timeline.h"

#include <algorithm>

namespace core::animation {
namespace {

// Forgetting the dead costs a pass over the list, so `add` waits until the list has doubled since
// the last pass, but not below this size.
constexpr std::size_t kFewestEntriesToPrune = 64;

template <typename Entries>
void forgetTheDead(Entries& entries) {
  std::erase_if(entries.list, [](const auto& entry) { return entry.expired(); });
  entries.pruneAt = std::max(kFewestEntriesToPrune, 2 * entries.list.size());
}

}  // namespace

void Timeline::add(const std::shared_ptr<AnimatableBase>& animatable) {
  entries_.with([&](Entries& entries) {
    if (entries.list.size() >= entries.pruneAt) forgetTheDead(entries);
    entries.list.push_back(animatable);
  });
}

void Timeline::update(std::uint64_t time) {
  const auto living = entries_.with([](Entries& entries) {
    forgetTheDead(entries);
    return entries.list;
  });
  for (const auto& entry : living) {
    const auto animatable = entry.lock();
    if (animatable && animatable->isActive()) animatable->update(time);
  }
}

}  // namespace core::animation
