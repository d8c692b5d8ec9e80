#pragma once

#include "ostrium/img/Image.h"

namespace zembrit::img {

/// Makes a function of one pixel into one of whole images, callable in two forms:
///
///     convert(source, target, extra...);      // Sizes and fills the target.
///     auto target = convert(source, extra...);
template <auto ConvertPixel>
struct PixelConversion;

template <typename From, typename To, typename... Extra, To (*ConvertPixel)(From, Extra...)>
struct PixelConversion<ConvertPixel> {
  void operator()(const Image<From>& source, Image<To>& target, Extra... extra) const {
    const int width = source.width;
    target.resize(width, source.height);
    for (int y = 0; y < source.height; ++y) {
      const From* in = source.row(y);
      To* out = target.row(y);
      for (int x = 0; x < width; ++x) out[x] = ConvertPixel(in[x], extra...);
    }
  }

  Image<To> operator()(const Image<From>& source, Extra... extra) const {
    Image<To> target;
    (*this)(source, target, extra...);
    return target;
  }
};

}  // namespace zembrit::img
