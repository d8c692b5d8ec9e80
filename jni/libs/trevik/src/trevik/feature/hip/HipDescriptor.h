#pragma once

#include <cstdint>

#include "trevik/feature/hip/PatchSampling.h"

// A HIP descriptor samples a turned 8 x 8 grid around (x, y), normalises the samples by their mean
// and deviation, and sorts each into one of five intensity bins.
//
// The functions only set bits, so the masks must be zero before. `mean` receives the mean of the
// grey samples. Without a table the grid is turned by exactly `orientation`.
namespace zembrit::feature::hip {

/// The pixels that must lie between (x, y) and every edge of the image at scale 1. Unchecked.
constexpr int kPatchRadius = 11;

void extractLuminanceDescriptor(const img::GreyImage& image, float x, float y, float orientation,
                                const RotatedPatternTable* table, BinMasks& binMasks, float* mean);

void extractLuminanceDescriptorScaled(const img::GreyImage& image, float x, float y,
                                      float orientation, float scale, BinMasks& binMasks,
                                      float* mean);

void extractColorDescriptor(const ColorPlanes& planes, float x, float y, float orientation,
                            const RotatedPatternTable* table, BinMasks& binMasks,
                            ChromaMasks& chromaMasks, float* mean);

void extractColorDescriptorScaled(const ColorPlanes& planes, float x, float y, float orientation,
                                  float scale, BinMasks& binMasks, ChromaMasks& chromaMasks,
                                  float* mean);

/// The feature's bucket, 0 to 31: a bit for each probe that is brighter than the descriptor's
/// `mean`, the centre's the highest.
std::uint16_t computeBinIndex(const img::GreyImage& image, float x, float y, float orientation,
                              const RotatedPatternTable& table, float mean);

}  // namespace zembrit::feature::hip
