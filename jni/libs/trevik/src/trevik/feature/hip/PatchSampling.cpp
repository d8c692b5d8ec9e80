#include "trevik/feature/hip/PatchSampling.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zembrit::feature::hip {
namespace {

/// The 2 x 2 pixels from `topLeft` on, in row order from the lowest byte up.
std::uint32_t loadCell(const unsigned char* topLeft, int stride) {
  static_assert(std::endian::native == std::endian::little);
  std::uint16_t top;
  std::uint16_t bottom;
  std::memcpy(&top, topLeft, sizeof top);
  std::memcpy(&bottom, topLeft + stride, sizeof bottom);
  return top | std::uint32_t{bottom} << 16;
}

/// Stored fingerprints depend on the rounding of this form.
float interpolateCell(std::uint32_t cell, float fx, float fy) {
  const auto pixel = [&](int i) { return static_cast<int>(cell >> 8 * i & 0xFF); };
  const auto start = static_cast<float>(pixel(0));
  const auto alongX = static_cast<float>(pixel(1) - pixel(0));
  const auto alongY = static_cast<float>(pixel(2) - pixel(0));
  const auto twist = static_cast<float>(pixel(0) - pixel(2) + pixel(3) - pixel(1));
  return start + alongX * fx + (alongY + twist * fx) * fy;
}

template <std::size_t N>
Samples<N> sample(const img::GreyImage& image, float x, float y, const Pattern<N>& pattern) {
  Samples<N> samples{interpolate(image, x, y, pattern), 0, 0};
  for (const float value : samples.values) {
    samples.sum += value;
    samples.sumOfSquares += value * value;
  }
  return samples;
}

float toChromaPixel(float lumaCoordinate) {
  return static_cast<float>(static_cast<int>(lumaCoordinate + 0.5F) >> 1);
}

ColorSamples sampleColor(const ColorPlanes& planes, float x, float y, const LumaPattern& luma,
                         const ChromaPattern& chroma) {
  return {sample(planes.luma, x, y, luma),
          sample(planes.firstChroma, toChromaPixel(x), toChromaPixel(y), chroma),
          sample(planes.secondChroma, toChromaPixel(x), toChromaPixel(y), chroma)};
}

}  // namespace

// In three loops, so that the compiler can vectorise the two around the scattered reads.
template <std::size_t N>
std::array<float, N> interpolate(const img::GreyImage& image, float x, float y,
                                 const Pattern<N>& pattern) {
  std::array<int, N> offsets;
  std::array<float, N> fx;
  std::array<float, N> fy;
  for (std::size_t i = 0; i < N; ++i) {
    const float u = x + pattern.dx[i];
    const float v = y + pattern.dy[i];
    const int column = static_cast<int>(u);
    const int row = static_cast<int>(v);
    offsets[i] = row * image.stride + column;
    fx[i] = u - static_cast<float>(column);
    fy[i] = v - static_cast<float>(row);
  }
  std::array<std::uint32_t, N> cells;
  for (std::size_t i = 0; i < N; ++i) cells[i] = loadCell(image.data + offsets[i], image.stride);
  std::array<float, N> values;
  for (std::size_t i = 0; i < N; ++i) values[i] = interpolateCell(cells[i], fx[i], fy[i]);
  return values;
}

template std::array<float, kSmallPatchSampleCount> interpolate(
    const img::GreyImage&, float, float, const Pattern<kSmallPatchSampleCount>&);

LumaSamples sampleLuminancePatch(const img::GreyImage& image, float x, float y, float orientation,
                                 float scale) {
  return sample(image, x, y,
                turnPattern(hipSamplePattern, std::sin(orientation), std::cos(orientation), scale));
}

ColorSamples sampleColorPatch(const ColorPlanes& planes, float x, float y, float orientation,
                              float scale) {
  const float sine = std::sin(orientation);
  const float cosine = std::cos(orientation);
  return sampleColor(planes, x, y, turnPattern(hipSamplePattern, sine, cosine, scale),
                     turnPattern(hipChromaPattern, sine, cosine, scale));
}

LumaSamples sampleLuminancePatchFromTable(const img::GreyImage& image, float x, float y,
                                          float orientation, const RotatedPatternTable& table) {
  return sample(image, x, y, table.lumaOffsets(table.binOf(orientation)));
}

ColorSamples sampleColorPatchFromTable(const ColorPlanes& planes, float x, float y,
                                       float orientation, const RotatedPatternTable& table) {
  const int bin = table.binOf(orientation);
  return sampleColor(planes, x, y, table.lumaOffsets(bin), table.chromaOffsets(bin));
}

std::array<float, kProbeCount> sampleProbes(const img::GreyImage& image, float x, float y,
                                            float orientation, const RotatedPatternTable& table) {
  return interpolate(image, x, y, table.probeOffsets(table.binOf(orientation)));
}

}  // namespace zembrit::feature::hip
