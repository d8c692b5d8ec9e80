#pragma once

#include <array>
#include <cstddef>

#include "ostrium/img/Image.h"
#include "trevik/feature/hip/RotatedPatternTable.h"

// Nothing here is checked: every sample and its right and lower neighbours must lie in the image.
namespace zembrit::feature::hip {

/// The values of one image at the points of a pattern, in the pattern's order.
template <std::size_t N>
struct Samples {
  std::array<float, N> values;
  float sum;
  float sumOfSquares;
};

using LumaSamples = Samples<kSampleCount>;

/// A grey image and two chroma images of half its resolution.
struct ColorPlanes {
  const img::GreyImage& luma;
  const img::GreyImage& firstChroma;
  const img::GreyImage& secondChroma;
};

struct ColorSamples {
  LumaSamples luma;
  Samples<kChromaSampleCount> firstChroma;
  Samples<kChromaSampleCount> secondChroma;
};

/// The 5 x 5 samples that patch tracking compares.
constexpr std::size_t kSmallPatchSampleCount = 25;

/// The bilinear values at a pattern's points around (x, y). For N = kSmallPatchSampleCount.
template <std::size_t N>
std::array<float, N> interpolate(const img::GreyImage& image, float x, float y,
                                 const Pattern<N>& pattern);

// With the patterns turned by exactly `orientation`, then scaled.
LumaSamples sampleLuminancePatch(const img::GreyImage& image, float x, float y, float orientation,
                                 float scale);
ColorSamples sampleColorPatch(const ColorPlanes& planes, float x, float y, float orientation,
                              float scale);

// With the patterns of the table's bin for `orientation`.
LumaSamples sampleLuminancePatchFromTable(const img::GreyImage& image, float x, float y,
                                          float orientation, const RotatedPatternTable& table);
ColorSamples sampleColorPatchFromTable(const ColorPlanes& planes, float x, float y,
                                       float orientation, const RotatedPatternTable& table);
std::array<float, kProbeCount> sampleProbes(const img::GreyImage& image, float x, float y,
                                            float orientation, const RotatedPatternTable& table);

}  // namespace zembrit::feature::hip
