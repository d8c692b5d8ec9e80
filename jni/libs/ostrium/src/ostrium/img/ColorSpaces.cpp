/*
 * Converts pixels between sRGB bytes, CIE L*a*b* and HSV; the image overloads run the same pixel
 * functions through PixelConversion. Going to Lab undoes the sRGB gamma, mixes the channels into
 * XYZ and bends each with the lightness curve; the way back inverts these steps in reverse order.
 * A constant changed in one direction therefore needs its counterpart changed in the other.
 */
#include "ostrium/img/ColorSpaces.h"

#include <algorithm>
#include <cmath>

namespace zembrit::img {
namespace {

constexpr float kUnitsPerByte = 0.003921569f;

// Below the knee, CIE's lightness curve is a straight line.
constexpr float kLabKnee = 0.008856f;
constexpr float kLabLineOffset = 0.13793103f;

float srgbToLinear(unsigned char byte) {
  const float v = byte * kUnitsPerByte;
  return v > 0.04045f ? std::pow((v + 0.055f) * 0.94786733f, 2.4f) : v * 0.07739938f;
}

unsigned char linearToSrgb(float v) {
  const float encoded = v > 0.0031308f ? 1.055f * std::pow(v, 0.41666666f) - 0.055f : 12.92f * v;
  // Colours outside sRGB arrive below 0 or above 1. The test turns the former, and NaN, into 0;
  // min holds the latter at 255.
  return encoded > 0 ? roundToByte(std::min(encoded, 1.0f) * 255) : 0;
}

float labCurve(float t) {
  return t > kLabKnee ? std::cbrt(t) : 7.787f * t + kLabLineOffset;
}

float inverseLabCurve(float f) {
  const float cube = f * f * f;
  // The knee is a value of t, so the cube is compared: f = 0.2 cubes to 0.008 and takes the line.
  return cube > kLabKnee ? cube : 0.12841916f * (f - kLabLineOffset);
}

Triple<float> rgbToLab(Triple<unsigned char> rgb) {
  // The scale to 100 is taken out again by the white point factors: white gives fy = 1 and so L =
  // 100.
  const float r = 100 * srgbToLinear(rgb[0]);
  const float g = 100 * srgbToLinear(rgb[1]);
  const float b = 100 * srgbToLinear(rgb[2]);
  // XYZ, each relative to the white point.
  const float fx = labCurve((0.4124f * r + 0.3576f * g + 0.1805f * b) * 0.010521111f);
  const float fy = labCurve((0.2126f * r + 0.7152f * g + 0.0722f * b) * 0.01f);
  const float fz = labCurve((0.0193f * r + 0.1192f * g + 0.9505f * b) * 0.00918417f);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

Triple<unsigned char> labToRgb(Triple<float> lab) {
  const float fy = (lab[0] + 16) * 0.00862069f;
  const float x = inverseLabCurve(0.002f * lab[1] + fy) * 0.95047f;
  const float y = inverseLabCurve(fy);
  const float z = inverseLabCurve(fy - 0.005f * lab[2]) * 1.08883f;
  return {linearToSrgb(3.2406f * x - 1.5372f * y - 0.4986f * z),
          linearToSrgb(-0.9689f * x + 1.8758f * y + 0.0415f * z),
          linearToSrgb(0.0557f * x - 0.2040f * y + 1.0570f * z)};
}

}  // namespace

void convertRGBToLab(const Triple<unsigned char>& rgb, Triple<float>& lab) {
  lab = rgbToLab(rgb);
}

void convertLabToRGB(const Triple<float>& lab, Triple<unsigned char>& rgb) {
  rgb = labToRgb(lab);
}

void convertRGBToLab(const RgbImage& source, Image<Triple<float>>& target) {
  PixelConversion<&rgbToLab>()(source, target);
}

void convertLabToRGB(const Image<Triple<float>>& source, RgbImage& target) {
  PixelConversion<&labToRgb>()(source, target);
}

Triple<float> pixel::rgbToHsv(Triple<unsigned char> rgb) {
  const float r = rgb[0] * kUnitsPerByte;
  const float g = rgb[1] * kUnitsPerByte;
  const float b = rgb[2] * kUnitsPerByte;
  const float value = std::max({r, g, b});
  const float chroma = value - std::min({r, g, b});
  // Grey ends here, and black with it, so neither division below meets a zero.
  if (chroma == 0) return {0, 0, value};

  float sector = 4 + (r - g) / chroma;
  if (r == value) {
    sector = (g - b) / chroma;
  } else if (g == value) {
    sector = 2 + (b - r) / chroma;
  }
  const float hue = 60 * sector;
  // Reds leaning to blue come out negative: (255, 0, 128) has a hue of about -30, which wraps to
  // 330.
  return {hue < 0 ? hue + 360 : hue, chroma / value, value};
}

Triple<unsigned char> pixel::rgbToHsvBytes(Triple<unsigned char> rgb) {
  const Triple<float> hsv = rgbToHsv(rgb);
  return {roundToByte(hsv[0] * 0.5f), roundToByte(hsv[1] * 255), roundToByte(hsv[2] * 255)};
}

}  // namespace zembrit::img
