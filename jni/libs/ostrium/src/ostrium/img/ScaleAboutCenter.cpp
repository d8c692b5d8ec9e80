/*
 * Resamples an image turned and scaled about its centre. The loop walks the target and maps each
 * pixel back into the source, so the target gets no holes when enlarging. Points that pass the
 * bounds check are blended from four neighbours, and the others become black. Plain scaling is the
 * same loop with an angle of zero.
 */
#include "ostrium/img/ScaleAboutCenter.h"

#include <cmath>

#include "ostrium/img/InterpolatorBilinear.h"

namespace zembrit::img {
namespace {

/// InterpolatorBilinear's rule in another order of operations, which stored fingerprints depend on.
template <typename T>
T sampleAt(const Image<T>& image, float x, float y) {
  // The cast drops the fraction, which equals rounding down because admitted coordinates are not
  // negative.
  const int x0 = static_cast<int>(x);
  const int y0 = static_cast<int>(y);
  const float fx = x - x0;
  const float fy = y - y0;
  const auto* upper = reinterpret_cast<const unsigned char*>(&image(x0, y0));
  const unsigned char* lower = upper + image.stride;

  T result;
  for (std::size_t c = 0; c < sizeof(T); ++c) {
    const int p00 = upper[c], p10 = upper[c + sizeof(T)];
    const int p01 = lower[c], p11 = lower[c + sizeof(T)];
    // Blends along x, then along y. With 10 and 20 above, 30 and 40 below and both fractions 0.5,
    // this gives 0.5 * 20 + 15 = 25.
    const float value =
        fy * ((p00 - p10 + p11 - p01) * fx + (p01 - p00)) + ((p10 - p00) * fx + p00);
    reinterpret_cast<unsigned char*>(&result)[c] = roundToByte(value);
  }
  return result;
}

}  // namespace

template <typename T>
void rotateAndScaleAboutCenter(const Image<T>& source, Image<T>& target, float scale, float angle) {
  target.resize(source.width, source.height);
  // The mapping runs backwards: at scale 2, a target pixel 10 right of the centre samples 5 right
  // of it.
  const float step = 1 / scale;
  const float cosine = std::cos(angle);
  const float sine = std::sin(angle);
  const float centreX = 0.5f * source.width;
  const float centreY = 0.5f * source.height;
  for (int row = 0; row < source.height; ++row) {
    const float dy = row - centreY;
    for (int column = 0; column < source.width; ++column) {
      const float dx = column - centreX;
      const float x = step * (dx * cosine + dy * sine) + centreX;
      const float y = step * (dy * cosine - dx * sine) + centreY;
      // Must come before sampling, since sampleAt reads the right and lower neighbours unchecked.
      const bool inside = InterpolatorBilinear::admits(x, source.width) &&
                          InterpolatorBilinear::admits(y, source.height);
      target(column, row) = inside ? sampleAt(source, x, y) : T{};
    }
  }
}

template <typename T>
void scaleAboutCenter(const Image<T>& source, Image<T>& target, float scale) {
  // Products with a cosine of 1 and a sine of 0 are exact.
  rotateAndScaleAboutCenter(source, target, scale, 0.0f);
}

template void scaleAboutCenter(const GreyImage&, GreyImage&, float);
template void scaleAboutCenter(const RgbImage&, RgbImage&, float);
template void rotateAndScaleAboutCenter(const GreyImage&, GreyImage&, float, float);
template void rotateAndScaleAboutCenter(const RgbImage&, RgbImage&, float, float);

}  // namespace zembrit::img
