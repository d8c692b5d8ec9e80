#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <functional>

#include "ostrium/img/Image.h"

namespace zembrit::img {

/// The sampling policy of resampling and warps, for pixels whose channels are bytes.
struct InterpolatorBilinear {
  /// How many pixels a sample needs on each side of its point.
  static constexpr int borderBefore = 1;
  static constexpr int borderAfter = 1;

  /// The two columns, or rows, around a coordinate.
  struct Neighbours {
    int first;
    int second;
    float fraction;
  };

  /// Whether a warp may sample at this coordinate of an axis of `size` pixels. False for NaN.
  template <typename Real>
  static bool admits(Real coordinate, int size) {
    return coordinate >= borderBefore && coordinate < static_cast<Real>(size - 1 - borderAfter);
  }

  static Neighbours clampedNeighbours(float coordinate, int size) {
    const int last = size - 1;
    int first = last;
    if (coordinate < static_cast<float>(last)) first = static_cast<int>(std::max(coordinate, 0.0f));
    return {first, std::min(first + 1, last), coordinate - static_cast<float>(first)};
  }

  /// Mixes four pixels: p10 lies right of p00, and p01 below it.
  template <typename T, typename Real>
  static T blend(const T& p00, const T& p10, const T& p01, const T& p11, Real fx, Real fy) {
    if constexpr (sizeof(T) == 1) {
      const Real value =
          p00 + fx * (p10 - p00) + fy * (p01 - p00) + fx * fy * (p00 - p10 - p01 + p11);
      return roundToByte(value);
    } else if constexpr (sizeof(T) == 4) {
      return blendAllChannels(widen(p00), widen(p10), widen(p01), widen(p11), fx, fy);
    } else {
      T result;
      for (std::size_t c = 0; c < sizeof(T); ++c) {
        result[c] = blend(p00[c], p10[c], p01[c], p11[c], fx, fy);
      }
      return result;
    }
  }

  /// All four neighbours must lie inside the image. It computes in the precision of its arguments.
  /// `unpack` gives the channels of a packed pixel.
  template <typename T, typename Real, typename Unpack = std::identity>
  static auto sample(const Image<T>& image, Real x, Real y, Unpack unpack = {}) {
    const int x0 = static_cast<int>(x);
    const int y0 = static_cast<int>(y);
    const T* upper = image.row(y0) + x0;
    const T* lower = image.row(y0 + 1) + x0;
    return blend(unpack(upper[0]), unpack(upper[1]), unpack(lower[0]), unpack(lower[1]), x - x0,
                 y - y0);
  }

  /// At any finite point of an image that is not empty; the last column and row are repeated.
  template <typename T>
  static T sampleClamped(const Image<T>& image, float x, float y) {
    const Neighbours columns = clampedNeighbours(x, image.width);
    const Neighbours rows = clampedNeighbours(y, image.height);
    return blend(image(columns.first, rows.first), image(columns.second, rows.first),
                 image(columns.first, rows.second), image(columns.second, rows.second),
                 columns.fraction, rows.fraction);
  }

 private:
  // The same arithmetic for four channels at once. The shuffles take a little-endian machine.
  using Rgba = Quadruple<unsigned char>;
  typedef int Ints __attribute__((vector_size(16)));
  typedef unsigned char Bytes __attribute__((vector_size(16)));

  static Ints widen(Rgba pixel) {
    const auto bytes = std::bit_cast<Bytes>(Ints{std::bit_cast<int>(pixel)});
    return std::bit_cast<Ints>(__builtin_shufflevector(bytes, Bytes{}, 0, 16, 16, 16, 1, 16, 16, 16,
                                                       2, 16, 16, 16, 3, 16, 16, 16));
  }

  static Rgba narrow(Ints channels) {
    const Ints black{};
    const Ints white = black + 255;
    channels = channels < black ? black : channels;
    const auto bytes = std::bit_cast<Bytes>(channels > white ? white : channels);
    const Bytes packed =
        __builtin_shufflevector(bytes, bytes, 0, 4, 8, 12, 0, 4, 8, 12, 0, 4, 8, 12, 0, 4, 8, 12);
    return std::bit_cast<Rgba>(std::bit_cast<Ints>(packed)[0]);
  }

  template <typename Real>
  static Rgba blendAllChannels(Ints p00, Ints p10, Ints p01, Ints p11, Real fx, Real fy) {
    typedef Real Reals __attribute__((vector_size(4 * sizeof(Real))));
    const Reals value = __builtin_convertvector(p00, Reals) +
                        fx * __builtin_convertvector(p10 - p00, Reals) +
                        fy * __builtin_convertvector(p01 - p00, Reals) +
                        fx * fy * __builtin_convertvector(p00 - p10 - p01 + p11, Reals);
    return narrow(__builtin_convertvector(value + Real{0.5}, Ints));
  }
};

}  // namespace zembrit::img
