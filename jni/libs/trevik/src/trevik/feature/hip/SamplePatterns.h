#pragma once

#include <array>
#include <cstddef>

#include "trevik/feature/Feature.h"

// Stored fingerprints depend on every offset here, and on their order.
namespace zembrit::feature::hip {

/// Offsets from a centre in pixels, rows growing downwards.
template <std::size_t N>
struct Pattern {
  std::array<float, N> dx;
  std::array<float, N> dy;
};

constexpr int kChromaSampleCount = 16;
constexpr int kProbeCount = 5;
using LumaPattern = Pattern<kSampleCount>;
using ChromaPattern = Pattern<kChromaSampleCount>;
using ProbePattern = Pattern<kProbeCount>;

/// Every pair of two steps, in row order.
template <std::size_t Side>
constexpr Pattern<Side * Side> squareGrid(const float (&steps)[Side]) {
  Pattern<Side * Side> grid{};
  for (std::size_t i = 0; i < Side * Side; ++i) {
    grid.dx[i] = steps[i % Side];
    grid.dy[i] = steps[i / Side];
  }
  return grid;
}

inline constexpr LumaPattern hipSamplePattern = squareGrid({-7, -5, -3, -1, 1, 3, 5, 7});
inline constexpr ChromaPattern hipChromaPattern = squareGrid({-2, -1, 1, 2});
inline constexpr ProbePattern hipProbePattern{{0, -5, 5, -5, 5}, {0, -5, -5, 5, 5}};

/// Turned by the angle of this sine and cosine, from +x towards +y, and then scaled.
template <std::size_t N>
Pattern<N> turnPattern(const Pattern<N>& pattern, float sine, float cosine, float scale = 1) {
  Pattern<N> turned;
  for (std::size_t i = 0; i < N; ++i) {
    turned.dx[i] = scale * (pattern.dx[i] * cosine - pattern.dy[i] * sine);
    turned.dy[i] = scale * (pattern.dx[i] * sine + pattern.dy[i] * cosine);
  }
  return turned;
}

}  // namespace zembrit::feature::hip
