/*
 * Moves a value from where it is to a target over time, calling a setter at each step. `animateTo`
 * only records the plan, and the timeline's updates then start the clock, wait out the delay and
 * blend the two ends. Callers and the timeline share one locked Animation, so each change is seen
 * whole.
 */
#include "core/animation/AnimatableValue.h"

#include <utility>

#include "ostrium/thread/Locked.h"

namespace core::animation {
namespace {

template <typename T>
struct Animation {
  T from_, to_, current_;
  std::function<void(const T&)> setter_;
  std::uint64_t startTime_ = 0;  // 0 until an update starts the clock.
  std::uint64_t delay_ = 0;
  std::uint64_t duration_ = 0;
  std::uint64_t lastUpdate_ = 0;
  Motion motion_{};

  // A delay without a duration is not idle: the value jumps to its target when the delay is over.
  bool isIdle() const { return delay_ == 0 && duration_ == 0; }

  void moveTo(const T& value) {
    current_ = value;
    if (setter_) setter_(current_);
  }

  // With a delay of 100, a duration of 400 and a first update at 1000, nothing moves before 1100.
  // At 1200 the remaining fraction is 300 / 400, so a linear run gives 0.75 * from + 0.25 * to.
  void advance(std::uint64_t time) {
    if (time == lastUpdate_ || isIdle()) return;
    if (startTime_ == 0) startTime_ = time;
    if (time < startTime_ + delay_) return;

    const std::uint64_t end = startTime_ + delay_ + duration_;
    // Also keeps a zero duration away from the division below.
    if (time >= end) return finishRun();
    lastUpdate_ = time;
    const float remaining = static_cast<float>(end - time) / static_cast<float>(duration_);
    const float weight = ease(remaining, motion_.easing, motion_.easingParameter);
    moveTo(weight * from_ + (1 - weight) * to_);
  }

  void finishRun() {
    moveTo(to_);
    // The next run takes its start from the next update, so time by which this one overran is not
    // carried over.
    startTime_ = 0;
    if (motion_.repeat == 0) {
      delay_ = duration_ = 0;
      return;
    }
    // A count of 2 gives three runs. A negative count is never lowered, so the runs go on.
    if (motion_.repeat > 0) --motion_.repeat;
    if (motion_.swapMode == SwapMode::BackAndForth) std::swap(from_, to_);
  }
};

}  // namespace

// The state lives here, where the timeline keeps it alive for the length of an update.
template <typename T>
class AnimatableValue<T>::Animatable : public AnimatableBase {
 public:
  Animatable(const T& initial, Setter setter)
      : state(Animation<T>{initial, initial, initial, std::move(setter)}) {}

  void update(std::uint64_t time) override {
    state.with([time](auto& animation) { animation.advance(time); });
  }

  zembrit::thread::Locked<Animation<T>> state;
};

template <typename T>
AnimatableValue<T>::AnimatableValue(Timeline& timeline, const T& initial, Setter setter)
    : animatable_(std::make_shared<Animatable>(initial, std::move(setter))) {
  timeline.add(animatable_);
}

// A timeline that locked the Animatable just before may still call update. It then finds an idle
// state without a setter and does nothing.
template <typename T>
AnimatableValue<T>::~AnimatableValue() {
  // Waits for a running update, whose setter may point into this value's owner.
  animatable_->state.set({});
}

template <typename T>
void AnimatableValue<T>::animateTo(const T& target, std::uint64_t duration, std::uint64_t delay,
                                   const Motion& motion) {
  animatable_->state.with([&](auto& animation) {
    // Starts from the value as it stands, so interrupting a running animation causes no jump.
    animation.from_ = animation.current_;
    animation.to_ = target;
    animation.startTime_ = 0;
    animation.delay_ = delay;
    animation.duration_ = duration;
    animation.motion_ = motion;
    if (animation.isIdle()) animation.moveTo(target);
  });
}

template <typename T>
void AnimatableValue<T>::retarget(const T& target) {
  animatable_->state.with([&](auto& animation) { animation.to_ = target; });
}

template <typename T>
T AnimatableValue<T>::current() const {
  return animatable_->state.with([](const auto& animation) { return animation.current_; });
}

template <typename T>
T AnimatableValue<T>::target() const {
  return animatable_->state.with([](const auto& animation) { return animation.to_; });
}

template <typename T>
bool AnimatableValue<T>::isAnimating() const {
  return animatable_->state.with([](const auto& animation) { return animation.duration_ != 0; });
}

// The member definitions are visible only here, so another type needs its own line like this one
// to link.
template class AnimatableValue<float>;

}  // namespace core::animation
