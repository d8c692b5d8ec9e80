/*
 * Steers six animated bounds, a minimum and a maximum for each axis, independently of each other.
 * Each measurement either redirects a running animation or starts one, whose timing depends on
 * whether the bound moves outwards or inwards.
 */
#include "core/scenegraph/drivers/SmoothedBox.h"

namespace core::scenegraph::drivers {
namespace {

// Microseconds.
constexpr std::uint64_t kGrowDuration = 1'000;
constexpr std::uint64_t kShrinkDelay = 1'000'000;
constexpr std::uint64_t kShrinkDuration = 1'000'000;

enum class Outwards { Down, Up };

void steer(animation::AnimatableValue<float>& bound, float target, Outwards outwards) {
  const float value = bound.current(), end = bound.target();
  const bool reverses = (target > value && value > end) || (target < value && value < end);
  // Starting anew at each measurement would also restart the shrink delay, so a box that keeps
  // changing might never shrink. Only a reversal starts over: a value of 2 on its way to 1 must
  // not wait when 3 is asked for.
  if (bound.isAnimating() && !reverses) return bound.retarget(target);

  // An animation that goes nowhere would lend its timing to the next real change.
  if (target == value) return;
  if ((target > value) == (outwards == Outwards::Up)) {
    bound.animateTo(target, kGrowDuration, 0);
  } else {
    bound.animateTo(target, kShrinkDuration, kShrinkDelay);
  }
}

}  // namespace

SmoothedBox::SmoothedBox(animation::Timeline& timeline)
    : min_{{{timeline, 0}, {timeline, 0}, {timeline, 0}}},
      max_{{{timeline, 0}, {timeline, 0}, {timeline, 0}}} {}

void SmoothedBox::steerTowards(const AABB& measured) {
  if (measured.isEmpty()) return;
  for (int axis = 0; axis < 3; ++axis) {
    steer(min_[axis], measured.min[axis], Outwards::Down);
    steer(max_[axis], measured.max[axis], Outwards::Up);
  }
}

AABB SmoothedBox::current() const {
  return {{min_[0].current(), min_[1].current(), min_[2].current()},
          {max_[0].current(), max_[1].current(), max_[2].current()}};
}

}  // namespace core::scenegraph::drivers
