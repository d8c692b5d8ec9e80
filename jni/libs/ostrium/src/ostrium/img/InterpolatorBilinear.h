#pragma once

#include <algorithm>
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
    return sampleBetween(image, clampedNeighbours(x, image.width),
                         clampedNeighbours(y, image.height));
  }

  template <typename T>
  static T sampleBetween(const Image<T>& image, const Neighbours& columns, const Neighbours& rows) {
    const T* upper = image.row(rows.first);
    const T* lower = image.row(rows.second);
    return blend(upper[columns.first], upper[columns.second], lower[columns.first],
                 lower[columns.second], columns.fraction, rows.fraction);
  }
};

}  // namespace zembrit::img
