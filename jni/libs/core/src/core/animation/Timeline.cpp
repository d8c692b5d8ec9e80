#include "core/animation/Timeline.h"

namespace core::animation {

void Timeline::add(const std::shared_ptr<AnimatableBase>& animatable) {
  entries_.with([&](auto& entries) { entries.push_back(animatable); });
}

void Timeline::update(std::uint64_t time) {
  const auto living = entries_.with([](auto& entries) {
    std::erase_if(entries, [](const auto& entry) { return entry.expired(); });
    return entries;
  });
  for (const auto& entry : living) {
    const auto animatable = entry.lock();
    if (animatable && animatable->isActive()) animatable->update(time);
  }
}

}  // namespace core::animation
