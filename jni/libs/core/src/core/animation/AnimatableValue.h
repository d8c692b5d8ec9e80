#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/animation/Easing.h"
#include "core/animation/Timeline.h"

namespace core::animation {

enum class SwapMode : int { Restart, BackAndForth };

/// How a value gets to its target. The default is once, linearly.
struct Motion {
  /// Repetitions after the first run, each with the delay again; negative for no end.
  int repeat = 0;
  SwapMode swapMode = SwapMode::Restart;
  /// The curve is applied to the fraction of the time that REMAINS, and weighs the start value.
  Easing easing = Easing::Linear;
  float easingParameter = 0;
};

/// A value that a timeline moves to a target. Safe on any thread. Instantiated for float.
template <typename T>
class AnimatableValue {
 public:
  /// Hears of every new value, under this object's leaf lock, and never after its death.
  using Setter = std::function<void(const T&)>;

  AnimatableValue(Timeline& timeline, const T& initial, Setter setter = {});
  ~AnimatableValue();
  AnimatableValue(const AnimatableValue&) = delete;
  AnimatableValue& operator=(const AnimatableValue&) = delete;

  /// Starts from the current value at the next update. With neither duration nor delay the value
  /// changes at once.
  void animateTo(const T& target, std::uint64_t duration, std::uint64_t delay,
                 const Motion& motion = {});

  /// Changes where the running animation ends, but not when.
  void retarget(const T& target);

  T current() const;
  T target() const;

  /// Whether an animation with a duration is waiting or moving.
  bool isAnimating() const;

 private:
  class Animatable;
  const std::shared_ptr<Animatable> animatable_;
};

extern template class AnimatableValue<float>;

}  // namespace core::animation
