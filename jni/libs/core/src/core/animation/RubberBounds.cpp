#include "core/animation/RubberBounds.h"

#include <algorithm>
#include <cmath>

namespace core::animation {
namespace {

constexpr float kSecondsPerMicrosecond = 1e-6f;
constexpr float kRestingVelocity = 1e-6f;

}  // namespace

template <typename T>
void RubberBounds<T>::update(std::uint64_t time) {
  const std::lock_guard lock(mutex_);
  if (lastUpdate_ == 0) {
    lastUpdate_ = time;
    return;
  }
  const bool inside = limits_.softMin <= value_ && value_ <= limits_.softMax;
  // A clock that went back, as another one's, counts as no time.
  const T seconds =
      static_cast<T>(time > lastUpdate_ ? time - lastUpdate_ : 0) * kSecondsPerMicrosecond;
  // The clock runs at rest too: when the soft range later shrinks past the value, the spring pulls
  // it back over one frame's time, and does not jump it to the bound over all the time at rest.
  lastUpdate_ = time;
  if (inside && std::abs(velocity_) < kRestingVelocity) return;
  step(seconds);
}

template <typename T>
void RubberBounds<T>::step(T seconds) {
  velocity_ /= limits_.damping * seconds + 1;
  value_ += velocity_ * seconds;

  if (value_ < limits_.softMin) {
    springBack(limits_.softMin, seconds);
  } else if (value_ > limits_.softMax) {
    springBack(limits_.softMax, seconds);
  }

  if (value_ < limits_.hardMin) {
    stopAt(limits_.hardMin);
  } else if (value_ > limits_.hardMax) {
    stopAt(limits_.hardMax);
  }
}

template <typename T>
void RubberBounds<T>::springBack(T bound, T seconds) {
  if (!bounce_) return stopAt(bound);
  const bool wasBelow = value_ < bound;
  velocity_ += limits_.spring * seconds * (bound - value_);
  // The value's second step in this update; the spring constants in use are tuned to that.
  value_ += velocity_ * seconds;
  if (wasBelow ? value_ > bound : value_ < bound) stopAt(bound);
}

template <typename T>
void RubberBounds<T>::stopAt(T bound) {
  value_ = bound;
  velocity_ = 0;
}

template <typename T>
void RubberBounds<T>::setActive(bool active) {
  const std::lock_guard lock(mutex_);
  AnimatableBase::setActive(active);
  lastUpdate_ = 0;
}

template <typename T>
T RubberBounds<T>::value() const {
  const std::lock_guard lock(mutex_);
  return value_;
}

template <typename T>
void RubberBounds<T>::set(T value, T velocity, bool active) {
  // One critical section: an update in between would apply the velocity over all the time at rest.
  const std::lock_guard lock(mutex_);
  value_ = std::clamp(value, limits_.hardMin, limits_.hardMax);
  clampUnlessBouncing();
  velocity_ = velocity;
  AnimatableBase::setActive(active);
  lastUpdate_ = 0;
}

template <typename T>
void RubberBounds<T>::setBounce(bool bounce) {
  const std::lock_guard lock(mutex_);
  bounce_ = bounce;
  clampUnlessBouncing();
}

template <typename T>
void RubberBounds<T>::setSoftRange(T min, T max) {
  const std::lock_guard lock(mutex_);
  limits_.softMin = min;
  limits_.softMax = max;
  clampUnlessBouncing();
}

template <typename T>
void RubberBounds<T>::clampUnlessBouncing() {
  if (!bounce_) value_ = std::clamp(value_, limits_.softMin, limits_.softMax);
}

template class RubberBounds<float>;

}  // namespace core::animation
