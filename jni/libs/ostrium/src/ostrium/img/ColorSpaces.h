#pragma once

#include "ostrium/img/PixelConversion.h"

namespace zembrit::img {

/// Between sRGB and CIE L*a*b* with the white point D65. Colours beyond sRGB are clamped.
void convertRGBToLab(const Triple<unsigned char>& rgb, Triple<float>& lab);
void convertLabToRGB(const Triple<float>& lab, Triple<unsigned char>& rgb);
void convertRGBToLab(const RgbImage& source, Image<Triple<float>>& target);
void convertLabToRGB(const Image<Triple<float>>& source, RgbImage& target);

namespace pixel {

/// Hue in degrees, 0 for grey; saturation and value from 0 to 1.
Triple<float> rgbToHsv(Triple<unsigned char> rgb);

/// Hue in steps of two degrees, 0 to 180; saturation and value from 0 to 255.
Triple<unsigned char> rgbToHsvBytes(Triple<unsigned char> rgb);

}  // namespace pixel

inline constexpr PixelConversion<&pixel::rgbToHsv> convertRGBToHSV;
inline constexpr PixelConversion<&pixel::rgbToHsvBytes> convertRGBToHSVBytes;

}  // namespace zembrit::img
