#pragma once

#include <array>
#include <cstddef>

// The segment test without a decision tree. The brightest arc's darkest pixel and the darkest arc's
// brightest pixel decide the test at every threshold, and both come from minima and maxima alone.
// So `Value` may be one grey level or a vector of those of neighbouring centres.
namespace agast {

struct Lower {
  template <typename Value>
  static Value of(Value a, Value b) {
    return a < b ? a : b;
  }
};

struct Higher {
  template <typename Value>
  static Value of(Value a, Value b) {
    return a > b ? a : b;
  }
};

/// Reduces every arc of N / 2 + 1 ring pixels by `Within`, and the arcs' results by `Across`.
template <typename Within, typename Across, typename Value, std::size_t N>
[[gnu::always_inline]] inline Value reduceArcs(const std::array<Value, N>& ring) {
  constexpr std::size_t kHalf = N / 2;

  // Run i starts at pixel 2 i + 1, and doubles in length until it is half the ring.
  std::array<Value, kHalf> runs;
  for (std::size_t i = 0; i < kHalf; ++i) {
    runs[i] = Within::of(ring[2 * i + 1], ring[(2 * i + 2) % N]);
  }
  for (std::size_t pairs = 1; pairs < kHalf / 2; pairs *= 2) {
    const auto shorter = runs;
    for (std::size_t i = 0; i < kHalf; ++i) {
      runs[i] = Within::of(shorter[i], shorter[(i + pairs) % kHalf]);
    }
  }

  // Each run is part of two arcs: with the pixel before it, and with the pixel after it.
  const auto betterArc = [&](std::size_t i) {
    return Within::of(runs[i], Across::of(ring[2 * i], ring[(2 * i + 1 + kHalf) % N]));
  };
  Value best = betterArc(0);
  for (std::size_t i = 1; i < kHalf; ++i) best = Across::of(best, betterArc(i));
  return best;
}

template <typename Value>
struct ArcExtremes {
  Value bright;  ///< Some arc is at least this bright throughout.
  Value dark;    ///< Some arc is at least this dark throughout.
};

template <typename Value, std::size_t N>
[[gnu::always_inline]] inline ArcExtremes<Value> arcExtremes(const std::array<Value, N>& ring) {
  return {reduceArcs<Lower, Higher>(ring), reduceArcs<Higher, Lower>(ring)};
}

/// What the extremes can be at best, given two pairs of opposite ring pixels: every arc holds a
/// pixel of each pair.
template <typename Value>
ArcExtremes<Value> boundExtremes(Value left, Value right, Value top, Value bottom) {
  return {Lower::of(Higher::of(left, right), Higher::of(top, bottom)),
          Higher::of(Lower::of(left, right), Lower::of(top, bottom))};
}

}  // namespace agast
