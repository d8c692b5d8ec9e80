/*
 * Converts between RGB pixels and a luma plane with interleaved chroma at half resolution, and
 * splits interleaved planes. There are two ways to RGB: a fixed-point one that prepares chroma
 * terms for two rows at a time, and a float one that takes its coefficients from a range type. The
 * same range types drive the way back, which averages chroma over 2x2 blocks. Chroma order and
 * pixel layout are parameters, so the public functions merely choose a combination.
 */
#include "ostrium/img/Yuv.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ostrium/img/Rgb565.h"

namespace zembrit::img {
namespace {

using Byte = unsigned char;
using Rgb = Triple<Byte>;

// The byte that stands for no colour; chroma is signed around it.
constexpr int kNeutralChroma = 128;
constexpr int kVideoBlack = 16;

/// Where U and V stand in a pair.
struct ChromaOrder {
  int u;
  int v;
};
// NV21 stores V first, NV12 stores U first.
constexpr ChromaOrder kNv21{1, 0};
constexpr ChromaOrder kNv12{0, 1};

/// What chroma adds to the luma of each pixel of a row, a plane for each channel so that the loop
/// over pixels is plain 16-bit vector work. (64 Y + t) >> 6 is Y + (t >> 6).
struct ChromaTerms {
  // The width must be even, because compute writes x and x + 1 together.
  explicit ChromaTerms(int width) : red(width), green(width), blue(width) {}

  template <ChromaOrder Order>
  void compute(const Byte* __restrict pairs) {
    const auto width = std::ssize(red);
    for (std::ptrdiff_t x = 0; x < width; x += 2) {
      const int u = pairs[x + Order.u] - kNeutralChroma;
      const int v = pairs[x + Order.v] - kNeutralChroma;
      // The factors are in 64ths, so 90 is about 1.406. A V byte of 138 gives 900 >> 6 = 14 to add
      // to red, and 118 gives -900 >> 6 = -15, as the shift rounds down.
      red[x] = red[x + 1] = descale(90 * v);
      green[x] = green[x + 1] = descale(-46 * v - 22 * u);
      blue[x] = blue[x + 1] = descale(113 * u);
    }
  }

  // The largest magnitude passed in is 113 * 128 = 14464, so the narrowing loses nothing.
  static std::int16_t descale(int term) { return static_cast<std::int16_t>(term) >> 6; }

  std::vector<std::int16_t> red, green, blue;
};

Byte addClamped(Byte luma, std::int16_t term) {
  // Terms lie between -226 and 224, so the sum fits 16 bits and needs clamping only to the byte
  // range.
  const auto sum = static_cast<std::int16_t>(luma + term);
  return static_cast<Byte>(std::min<std::int16_t>(std::max<std::int16_t>(sum, 0), 255));
}

template <auto MakePixel, typename T>
void convertRow(const Byte* luma, const ChromaTerms& terms, T* __restrict out) {
  // The terms, not the images, set how many columns are converted.
  const auto width = std::ssize(terms.red);
  for (std::ptrdiff_t x = 0; x < width; ++x) {
    out[x] = MakePixel(addClamped(luma[x], terms.red[x]), addClamped(luma[x], terms.green[x]),
                       addClamped(luma[x], terms.blue[x]));
  }
}

template <ChromaOrder Order, auto MakePixel, typename T>
void convertFixedPoint(const GreyImage& luma, const GreyImage& chroma, Image<T>& target) {
  target.resize(luma.width, luma.height);
  // Rounded down to whole pairs. An odd last column or row is not converted here.
  ChromaTerms terms(luma.width & ~1);
  for (int y = 0; y < (luma.height & ~1); ++y) {
    // One chroma row serves two luma rows, so the odd row reuses the terms of the even row before
    // it. The rows must therefore be visited in order.
    if (y % 2 == 0) terms.compute<Order>(chroma.row(y / 2));
    convertRow<MakePixel>(luma.row(y), terms, target.row(y));
  }
}

Rgb asRgb(Byte r, Byte g, Byte b) {
  return {r, g, b};
}

Rgb asBgr(Byte r, Byte g, Byte b) {
  return {b, g, r};
}

Byte truncated(float value, int offset = 0) {
  // The fraction is dropped before the offset is added: -0.5 with offset 128 gives 128, whereas
  // adding first would give 127.
  return clampToByte(static_cast<int>(value) + offset);
}

// In toRgb, u and v are relative to neutral.
struct VideoRange {
  static Rgb toRgb(int luma, float u, float v) {
    // Stretches luma so that 16 becomes 0 and 235 becomes 254.9, which is truncated to 254.
    const float y = (luma - kVideoBlack) * 1.164f;
    return {truncated(y + v * 1.596f), truncated(y - v * 0.813f - u * 0.391f),
            truncated(u * 2.018f + y)};
  }
  static Byte lumaOf(Rgb p) {
    // White gives 219.045, truncated to 219, plus 16: 235.
    return truncated(p[2] * 0.098f + (p[1] * 0.504f + p[0] * 0.257f), kVideoBlack);
  }
  // In both chroma formulas the weights cancel out, so grey pixels come out neutral.
  static float uOf(Rgb p) { return p[2] * 0.439f - (p[0] * 0.148f + p[1] * 0.291f); }
  static float vOf(Rgb p) { return p[0] * 0.439f - p[1] * 0.368f - p[2] * 0.071f; }
};

// Luma uses the whole byte here, without offset or stretching. Its weights add up to 1, and the
// chroma weights to 0. Pure blue gives a U of 127.5, stored as 127 + 128 = 255.
struct FullRange {
  static Rgb toRgb(int y, float u, float v) {
    return {truncated(y + v * 1.403f), truncated(y - v * 0.714f - u * 0.344f),
            truncated(u * 1.77f + y)};
  }
  static Byte lumaOf(Rgb p) { return truncated(p[2] * 0.114f + (p[1] * 0.587f + p[0] * 0.299f)); }
  static float uOf(Rgb p) { return p[2] * 0.5f - (p[0] * 0.169f + p[1] * 0.331f); }
  static float vOf(Rgb p) { return p[0] * 0.5f - p[1] * 0.419f - p[2] * 0.081f; }
};

template <typename Range>
void convertFloat(const GreyImage& luma, const GreyImage& chroma, ChromaOrder order,
                  RgbImage& target) {
  constexpr Byte kNeutralPair[] = {kNeutralChroma, kNeutralChroma};
  target.resize(luma.width, luma.height);
  const int lastPair = luma.width / 2 - 1;
  // Allows for a chroma plane whose height was rounded up: with 5 luma rows and 3 chroma rows, the
  // last luma row uses chroma row 2. With 2 chroma rows it repeats row 1.
  const int lastRow = std::max(luma.height / 2, chroma.height) - 1;
  const auto pairAt = [&](int x, int y) -> const Byte* {
    // An image one pixel wide has no complete pair, so it is converted as grey.
    if (lastPair < 0 || lastRow < 0) return kNeutralPair;
    // Chroma rows must lie exactly luma.width bytes apart, since the image's own stride is not
    // consulted. At width 5, column 4 repeats the pair of columns 2 and 3.
    return chroma.data + std::min(y / 2, lastRow) * luma.width + 2 * std::min(x / 2, lastPair);
  };
  for (int y = 0; y < luma.height; ++y) {
    for (int x = 0; x < luma.width; ++x) {
      const Byte* pair = pairAt(x, y);
      target(x, y) =
          Range::toRgb(luma(x, y), pair[order.u] - kNeutralChroma, pair[order.v] - kNeutralChroma);
    }
  }
}

// Truncates the mean: 1, 2, 2, 2 gives 7 >> 2 = 1. The caller must ensure that column x + 1 and
// row y + 1 exist.
Rgb meanOfBlock(const RgbImage& image, int x, int y) {
  Rgb mean;
  for (int c = 0; c < 3; ++c) {
    mean[c] =
        (image(x, y)[c] + image(x + 1, y)[c] + image(x, y + 1)[c] + image(x + 1, y + 1)[c]) >> 2;
  }
  return mean;
}

template <typename Range>
void convertToNv21(const RgbImage& source, GreyImage& luma, GreyImage& chroma) {
  luma.resize(source.width, source.height);
  // Halving rounds down, so 2 * y + 1 stays inside the source; an odd last row contributes luma
  // only.
  chroma.resize(source.width, source.height / 2);
  for (int y = 0; y < source.height; ++y) {
    std::transform(source.row(y), source.row(y) + source.width, luma.row(y), Range::lumaOf);
  }
  for (int y = 0; y < chroma.height; ++y) {
    for (int x = 0; x + 1 < source.width; x += 2) {
      const Rgb mean = meanOfBlock(source, x, 2 * y);
      chroma(x + kNv21.u, y) = truncated(Range::uOf(mean), kNeutralChroma);
      chroma(x + kNv21.v, y) = truncated(Range::vOf(mean), kNeutralChroma);
    }
  }
}

}  // namespace

void convertNV21ToRGB(const GreyImage& luma, const GreyImage& chroma, RgbImage& target) {
  convertFixedPoint<kNv21, asRgb>(luma, chroma, target);
}

void convertNV12ToRGB(const GreyImage& luma, const GreyImage& chroma, RgbImage& target) {
  convertFixedPoint<kNv12, asRgb>(luma, chroma, target);
}

void convertNV21ToBGR(const GreyImage& luma, const GreyImage& chroma, RgbImage& target) {
  convertFixedPoint<kNv21, asBgr>(luma, chroma, target);
}

void convertNV12ToBGR(const GreyImage& luma, const GreyImage& chroma, RgbImage& target) {
  convertFixedPoint<kNv12, asBgr>(luma, chroma, target);
}

void convertNV21ToRGB565(const GreyImage& luma, const GreyImage& chroma, PairImage& target) {
  // packRgb565 takes red, green and blue in the order in which convertRow passes them.
  convertFixedPoint<kNv21, packRgb565>(luma, chroma, target);
}

void convertNV12ToRGB565(const GreyImage& luma, const GreyImage& chroma, PairImage& target) {
  convertFixedPoint<kNv12, packRgb565>(luma, chroma, target);
}

void convertNV21ToRGBVideoRange(const GreyImage& luma, const GreyImage& chroma, RgbImage& target) {
  convertFloat<VideoRange>(luma, chroma, kNv21, target);
}

void convertNV12ToRGBVideoRange(const GreyImage& luma, const GreyImage& chroma, RgbImage& target) {
  convertFloat<VideoRange>(luma, chroma, kNv12, target);
}

void convertNV21ToRGBFullRange(const GreyImage& luma, const GreyImage& chroma, RgbImage& target) {
  convertFloat<FullRange>(luma, chroma, kNv21, target);
}

void convertNV12ToRGBFullRange(const GreyImage& luma, const GreyImage& chroma, RgbImage& target) {
  convertFloat<FullRange>(luma, chroma, kNv12, target);
}

void convertRGBToNV21VideoRange(const RgbImage& source, GreyImage& luma, GreyImage& chroma) {
  convertToNv21<VideoRange>(source, luma, chroma);
}

void convertRGBToNV21FullRange(const RgbImage& source, GreyImage& luma, GreyImage& chroma) {
  convertToNv21<FullRange>(source, luma, chroma);
}

// For an NV21 chroma plane, `first` receives V and `second` U. An odd trailing column is ignored.
// Neither output may be the source, which is read after both are resized.
void splitInterleaved(const GreyImage& source, GreyImage& first, GreyImage& second) {
  first.resize(source.width / 2, source.height);
  second.resize(source.width / 2, source.height);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < first.width; ++x) {
      first(x, y) = source(2 * x, y);
      second(x, y) = source(2 * x + 1, y);
    }
  }
}

}  // namespace zembrit::img
