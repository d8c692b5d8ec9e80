#include "trevik/feature/hip/HipDescriptor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zembrit::feature::hip {
namespace {

/// The five bins span 1.75 deviations on each side of the mean; the outer two take the rest too.
constexpr float kInverseSpan = 0.5714286F;
constexpr float kHalfBinCount = 2.5F;

template <std::size_t N>
float meanOf(const Samples<N>& samples) {
  return samples.sum * (1.0F / N);
}

/// For each sample a byte with the bit of its bin set.
template <std::size_t N>
std::array<std::uint8_t, N> binFlagsOf(const Samples<N>& samples) {
  std::array<std::uint8_t, N> flags;
  const float mean = meanOf(samples);
  const float variance = samples.sumOfSquares * (1.0F / N) - mean * mean;
  if (!(variance > 0)) {
    flags.fill(1);
    return flags;
  }
  const float gain = 1 / std::sqrt(variance) * kInverseSpan;
  for (std::size_t i = 0; i < N; ++i) {
    const float bin = ((samples.values[i] - mean) * gain + 1) * kHalfBinCount;
    // 1 << bin, clamped, in operations that vector units have.
    flags[i] = static_cast<std::uint8_t>(1 + (bin >= 1 ? 1 : 0) + (bin >= 2 ? 2 : 0) +
                                         (bin >= 3 ? 4 : 0) + (bin >= 4 ? 8 : 0));
  }
  return flags;
}

/// Gathers the lowest bits of eight bytes into one byte.
std::uint64_t gatherLowestBits(std::uint64_t bytes) {
  return (bytes & 0x0101010101010101) * 0x0102040810204080 >> 56;
}

/// Sets bit `firstBit` + i in the mask of sample i's bin.
template <std::size_t N, typename Mask>
void quantise(const Samples<N>& samples, std::array<Mask, kIntensityBinCount>& masks,
              std::size_t firstBit = 0) {
  const auto flags = binFlagsOf(samples);
  for (std::size_t first = 0; first < N; first += sizeof(std::uint64_t)) {
    std::uint64_t eightFlags;
    std::memcpy(&eightFlags, &flags[first], sizeof eightFlags);
    for (int bin = 0; bin < kIntensityBinCount; ++bin) {
      masks[bin] |= static_cast<Mask>(gatherLowestBits(eightFlags >> bin) << (firstBit + first));
    }
  }
}

void describe(const LumaSamples& samples, BinMasks& binMasks, float* mean) {
  quantise(samples, binMasks);
  *mean = meanOf(samples);
}

void describe(const ColorSamples& samples, BinMasks& binMasks, ChromaMasks& chromaMasks,
              float* mean) {
  describe(samples.luma, binMasks, mean);
  quantise(samples.firstChroma, chromaMasks);
  quantise(samples.secondChroma, chromaMasks, kChromaSampleCount);
}

}  // namespace

void extractLuminanceDescriptor(const img::GreyImage& image, float x, float y, float orientation,
                                const RotatedPatternTable* table, BinMasks& binMasks, float* mean) {
  describe(table ? sampleLuminancePatchFromTable(image, x, y, orientation, *table)
                 : sampleLuminancePatch(image, x, y, orientation, 1),
           binMasks, mean);
}

void extractLuminanceDescriptorScaled(const img::GreyImage& image, float x, float y,
                                      float orientation, float scale, BinMasks& binMasks,
                                      float* mean) {
  describe(sampleLuminancePatch(image, x, y, orientation, scale), binMasks, mean);
}

void extractColorDescriptor(const ColorPlanes& planes, float x, float y, float orientation,
                            const RotatedPatternTable* table, BinMasks& binMasks,
                            ChromaMasks& chromaMasks, float* mean) {
  describe(table ? sampleColorPatchFromTable(planes, x, y, orientation, *table)
                 : sampleColorPatch(planes, x, y, orientation, 1),
           binMasks, chromaMasks, mean);
}

void extractColorDescriptorScaled(const ColorPlanes& planes, float x, float y, float orientation,
                                  float scale, BinMasks& binMasks, ChromaMasks& chromaMasks,
                                  float* mean) {
  describe(sampleColorPatch(planes, x, y, orientation, scale), binMasks, chromaMasks, mean);
}

std::uint16_t computeBinIndex(const img::GreyImage& image, float x, float y, float orientation,
                              const RotatedPatternTable& table, float mean) {
  unsigned index = 0;
  for (const float probe : sampleProbes(image, x, y, orientation, table)) {
    index = 2 * index + (probe > mean);
  }
  return static_cast<std::uint16_t>(index);
}

}  // namespace zembrit::feature::hip
