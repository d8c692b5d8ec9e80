/*
 * Computes easing curves as plain functions of t, without any state. `ease` picks the curve and
 * builds the in, out and in-out forms by mirroring or joining a shared helper.
 */
#include "core/animation/Easing.h"

#include <cmath>
#include <numbers>

namespace core::animation {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float powerIn(float t, float parameter) {
  return parameter == 1 ? t * t : std::pow(t, 2 * parameter);
}

// One fall and three ever lower hops.
float bounce(float t) {
  // The scale puts the end of the last parabola at 1 for t = 1. The limits below are where
  // neighbours meet, also near 1: at x = 0.3535 the first gives 0.9997 and the second 1.0001.
  // Changing one constant alone would make a jump.
  const float x = 1.1226f * t;
  const auto parabola = [x](float apexX, float apexY) {
    return 8 * (x - apexX) * (x - apexX) + apexY;
  };
  if (x < 0.3535f) return parabola(0, 0);
  if (x < 0.7408f) return parabola(0.54719f, 0.7f);
  if (x < 0.9644f) return parabola(0.8526f, 0.9f);
  return parabola(1.0435f, 0.95f);
}

float back(float t, float strength, float offset) {
  return t * t * ((1 + strength) * t + offset);
}

}  // namespace

float ease(float t, Easing type, float parameter) {
  switch (type) {
    case Easing::Linear:
      return t;
    case Easing::Cosine:
      return (std::cos((t + 1) * kPi) + 1) / 2;
    case Easing::PowerIn:
      return powerIn(t, parameter);
    case Easing::PowerOut:
      return 1 - powerIn(1 - t, parameter);
    case Easing::Bounce:
      return bounce(t);
    case Easing::Sine:
      return std::sin(t * (2 * kPi) * parameter);
    case Easing::BackInOut:
      return t < 0.5f ? 0.5f * back(2 * t, parameter, -parameter)
                      : 0.5f * (back(2 * (t - 1), parameter, parameter) + 2);
    case Easing::BackIn:
      // The negative offset makes the curve dip below 0 before it rises to 1. With strength 1, t =
      // 0.25 gives -0.03125.
      return back(t, parameter, -parameter);
    case Easing::BackOut:
      return back(t - 1, parameter, parameter) + 1;
  }
  return 0;
}

}  // namespace core::animation
