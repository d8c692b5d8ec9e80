/*
 * Builds image conversions from small constexpr functions of one pixel. Each function is the
 * template argument of a PixelConversion object, which deduces the source type, target type and
 * extra arguments from its signature and loops over the image. That is why the functions take
 * pixels by value, and why an alpha parameter turns up as the last argument of the conversion.
 */
#pragma once

#include "ostrium/img/PixelConversion.h"
#include "ostrium/img/Rgb565.h"

// Conversions between layouts of grey and colour bytes; PixelConversion says how to call them.
// Those that add an alpha channel take its value as their last argument.

namespace zembrit::img {
namespace pixel {

using Byte = unsigned char;
using Two = Pair<Byte>;
using Three = Triple<Byte>;
using Four = Quadruple<Byte>;

/// The given channels of a pixel, in the given order.
template <typename From, std::size_t... Channel>
constexpr Channels<Byte, sizeof...(Channel)> pick(From p) {
  // Channels that are not listed are dropped: 1, 2, 3 skips the alpha at the front of an ARGB
  // pixel.
  return {p[Channel]...};
}

/// The weights add up to 256, so white stays white.
template <typename From>
constexpr Byte toGray(From p) {
  // The shift truncates: pure blue gives 28 * 255 >> 8 = 27.
  return static_cast<Byte>((77 * p[0] + 151 * p[1] + 28 * p[2]) >> 8);
}

template <typename From>
constexpr Two toRgb565(From p) {
  // The alpha of a four-channel pixel is dropped, not blended in.
  return packRgb565(p[0], p[1], p[2]);
}

constexpr Byte bgrToGray(Three p) {
  // Channel 0 is blue here. The weights differ slightly from those of toGray, and so can the
  // result: pure blue gives 28, not 27.
  return static_cast<Byte>(p[0] * 0.11f + (p[1] * 0.59f + p[2] * 0.3f));
}

constexpr Four rgbToRgba(Three p, Byte alpha) {
  return {p[0], p[1], p[2], alpha};
}

constexpr Four rgbToBgra(Three p, Byte alpha) {
  return {p[2], p[1], p[0], alpha};
}

constexpr Two grayToRgb565(Byte gray) {
  return packRgb565(gray, gray, gray);
}

constexpr Three grayToRgb(Byte gray) {
  return {gray, gray, gray};
}

constexpr Four grayToRgba(Byte gray, Byte alpha) {
  return {gray, gray, gray, alpha};
}

constexpr Byte rgb565ToGray(Two p) {
  // Unpacking to RGB first gives this route the same weights as RGB to grey.
  return toGray(unpackRgb565(p));
}

constexpr Four rgb565ToRgba(Two p, Byte alpha) {
  return rgbToRgba(unpackRgb565(p), alpha);
}

}  // namespace pixel

inline constexpr PixelConversion<&pixel::grayToRgb565> convertGrayToRGB565;
inline constexpr PixelConversion<&pixel::grayToRgb> convertGrayToRGB;
inline constexpr PixelConversion<&pixel::grayToRgba> convertGrayToRGBA;

inline constexpr PixelConversion<&pixel::rgb565ToGray> convertRGB565ToGray;
inline constexpr PixelConversion<&unpackRgb565> convertRGB565ToRGB;
inline constexpr PixelConversion<&pixel::rgb565ToRgba> convertRGB565ToRGBA;

// The pixel type is spelled out because PixelConversion needs the address of one definite function
// to deduce from.
inline constexpr PixelConversion<&pixel::toGray<pixel::Three>> convertRGBToGray;
inline constexpr PixelConversion<&pixel::toRgb565<pixel::Three>> convertRGBToRGB565;
inline constexpr PixelConversion<&pixel::pick<pixel::Three, 2, 1, 0>> convertRGBToBGR;
inline constexpr PixelConversion<&pixel::rgbToRgba> convertRGBToRGBA;
inline constexpr PixelConversion<&pixel::rgbToBgra> convertRGBToBGRA;
inline constexpr PixelConversion<&pixel::bgrToGray> convertBGRToGray;

inline constexpr PixelConversion<&pixel::toGray<pixel::Four>> convertRGBAToGray;
inline constexpr PixelConversion<&pixel::toRgb565<pixel::Four>> convertRGBAToRGB565;
inline constexpr PixelConversion<&pixel::pick<pixel::Four, 0, 1, 2>> convertRGBAToRGB;
inline constexpr PixelConversion<&pixel::pick<pixel::Four, 2, 1, 0, 3>> convertRGBAToBGRA;
inline constexpr PixelConversion<&pixel::pick<pixel::Four, 1, 2, 3>> convertARGBToRGB;

}  // namespace zembrit::img
