#pragma once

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

}  // namespace zembrit::img
