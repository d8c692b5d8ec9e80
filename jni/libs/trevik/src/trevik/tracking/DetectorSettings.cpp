/*
 * Computes a clamped linear weight and maps a mode to its configuration.
 */
#include "trevik/tracking/DetectorSettings.h"

#include <algorithm>

#include "trevik/tracking/DetectionMode.h"

namespace zembrit::tracking {

float RampParameters::weightAt(unsigned start, unsigned count) const {
  const auto from = static_cast<float>(start);
  // With the default ramp and a start of 10, the slope is -0.8 / 50 = -0.016, so 35 pairs weigh
  // 0.4.
  const float slope = (lowWeight - highWeight) / (rampEnd - from);
  const float weight = static_cast<float>(count) * slope + highWeight - from * slope;
  return std::min(highWeight, std::max(weight, lowWeight));
}

// The pointer leads into this object and must not outlive it.
Configuration* DetectorSettings::configurationOf(int mode) {
  if (mode == kSliced) return &sliced;
  return mode == kFocused ? &focused : nullptr;
}

}  // namespace zembrit::tracking
