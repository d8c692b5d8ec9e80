#pragma once

namespace core::animation {

enum class Easing : int {
  Linear,
  Cosine,
  PowerIn,   ///< The exponent is twice the parameter.
  PowerOut,  ///< Likewise.
  Bounce,
  Sine,       ///< The parameter is the number of periods.
  BackInOut,  ///< The parameter is the strength of the overshoot.
  BackIn,
  BackOut,
};

/// The curve at t, from 0 to 1. An unknown type gives 0.
float ease(float t, Easing type, float parameter);

}  // namespace core::animation
