#pragma once

#include "ostrium/img/Pixel.h"

namespace zembrit::img {

/// Keeps the top 5, 6 and 5 bits, without rounding.
constexpr Pair<unsigned char> packRgb565(unsigned char red, unsigned char green,
                                         unsigned char blue) {
  return {static_cast<unsigned char>(((green & 0x1C) << 3) | (blue >> 3)),
          static_cast<unsigned char>((red & 0xF8) | (green >> 5))};
}

/// Leaves the low bits 0, so white comes out as 248, 252, 248.
constexpr Triple<unsigned char> unpackRgb565(Pair<unsigned char> pixel) {
  return {static_cast<unsigned char>(pixel[1] & 0xF8),
          static_cast<unsigned char>((pixel[1] << 5) | ((pixel[0] >> 3) & 0x1C)),
          static_cast<unsigned char>(pixel[0] << 3)};
}

}  // namespace zembrit::img
