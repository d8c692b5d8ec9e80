#pragma once

#include <cstdint>
#include <mutex>

#include "core/animation/AnimatableBase.h"

namespace core::animation {

/// A value that coasts, springs back into a soft range and never leaves a hard one. Safe on any
/// thread. Instantiated for float.
template <typename T>
class RubberBounds : public AnimatableBase {
 public:
  struct Limits {
    T softMin, softMax;
    T hardMin, hardMax;
    T damping;  ///< Of the velocity, per second.
    T spring;   ///< Acceleration for each unit beyond the soft range.
  };

  /// At rest, active, and with bounce on.
  RubberBounds(const Limits& limits, T value) : limits_(limits), value_(value) {}

  void update(std::uint64_t time) override;

  /// An inactive value is held where it is. The next update only starts the clock.
  void setActive(bool active) override;

  T value() const;

  /// Clamps the value to what it may reach. The velocity is in units per second.
  void set(T value, T velocity, bool active);

  /// Without bounce the soft range clamps like the hard one, from this call on.
  void setBounce(bool bounce);
  void setSoftRange(T min, T max);

 private:
  void step(T seconds);
  void springBack(T bound, T seconds);
  void stopAt(T bound);
  void clampUnlessBouncing();

  mutable std::mutex mutex_;  // A leaf lock.
  std::uint64_t lastUpdate_ = 0;
  Limits limits_;
  T value_;
  T velocity_ = 0;
  bool bounce_ = true;
};

extern template class RubberBounds<float>;

}  // namespace core::animation
