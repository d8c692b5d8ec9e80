#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>

namespace zembrit::img {

/// N channels in memory order. A grey pixel is a plain unsigned char.
template <typename Channel, std::size_t N>
struct Channels {
  Channel values[N];

  constexpr Channel& operator[](std::size_t channel) { return values[channel]; }
  constexpr const Channel& operator[](std::size_t channel) const { return values[channel]; }
  bool operator==(const Channels&) const = default;
};

/// Two channels; as bytes also one little-endian RGB565 word.
template <typename Channel>
using Pair = Channels<Channel, 2>;

/// R, G, B, or the three values of another colour space.
template <typename Channel>
using Triple = Channels<Channel, 3>;

/// R, G, B, A.
template <typename Channel>
using Quadruple = Channels<Channel, 4>;

/// The alpha of a pixel that hides what is behind it.
inline constexpr unsigned char kOpaque = 255;

constexpr unsigned char clampToByte(int value) {
  return static_cast<unsigned char>(std::clamp(value, 0, 255));
}

/// Halves go up. The value must fit an int.
template <std::floating_point Real>
constexpr unsigned char roundToByte(Real value) {
  return clampToByte(static_cast<int>(value + Real{0.5}));
}

}  // namespace zembrit::img
