#include "trevik/feature/hip/RotatedPatternTable.h"

#include <algorithm>
#include <cmath>

#include "ostrium/log/Failure.h"

namespace zembrit::feature::hip {
namespace {

// To the last bit what stored fingerprints were made with.
constexpr float kRadiansPerDegree = 0.017453294F;
constexpr float kDegreesPerRadian = 57.295776F;

}  // namespace

void RotatedPatternTable::init(unsigned bins) {
  lumaOffsets_.resize(bins);
  chromaOffsets_.resize(bins);
  probeOffsets_.resize(bins);
  ready_ = true;
  binCount_ = static_cast<int>(bins);
  degreesPerBin_ = 360.0F / static_cast<float>(bins);
  for (unsigned bin = 0; bin < bins; ++bin) {
    const float angle = static_cast<float>(bin) * (kRadiansPerDegree * degreesPerBin_);
    const float sine = std::sin(angle);
    const float cosine = std::cos(angle);
    lumaOffsets_[bin] = turnPattern(hipSamplePattern, sine, cosine);
    chromaOffsets_[bin] = turnPattern(hipChromaPattern, sine, cosine);
    probeOffsets_[bin] = turnPattern(hipProbePattern, sine, cosine);
  }
}

int RotatedPatternTable::binOf(float orientation) const {
  OSTRIUM_FORCED_ASSERT(binCount_ > 0);
  const float bin = orientation * kDegreesPerRadian / degreesPerBin_ + 0.5F;
  return bin > 0 ? static_cast<int>(std::min(bin, static_cast<float>(binCount_ - 1))) : 0;
}

}  // namespace zembrit::feature::hip
