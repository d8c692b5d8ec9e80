/*
 * Gathers per-sample bin counts from matched features and turns them into the rare-bin masks of a
 * reference.
 */
#include "trevik/tracking/FeatureHistogram.h"

namespace zembrit::tracking {
namespace {

constexpr int kMinObservations = 30;
constexpr int kLearningPeriod = 20;
constexpr float kRareShare = 0.08F;

}  // namespace

void FeatureHistogramData_HIP::observe(const feature::hip::BinMasks& seen) {
  for (int sample = 0; sample < kSamples; ++sample) {
    for (int bin = 0; bin < kBins; ++bin) {
      if (!(seen[bin] >> sample & 1)) continue;
      ++bins[kBins * sample + bin];
      ++counts[sample];
    }
  }
  // The 65536th update wraps to 0 and clears the model. A bin grows by at most one per update, so
  // none carries a wrapped count onward.
  if (++numUpdates == 0) *this = {};
}

bool FeatureHistogramData_HIP::isDueForLearning() const {
  return numUpdates >= kMinObservations && numUpdates % kLearningPeriod == 0;
}

void FeatureHistogramData_HIP::learn(feature::hip::BinMasks& reference) const {
  for (int sample = 0; sample < kSamples; ++sample) {
    if (counts[sample] == 0) continue;
    const float share = 1.0F / static_cast<float>(counts[sample]);
    const std::uint64_t bit = std::uint64_t{1} << sample;
    for (int bin = 0; bin < kBins; ++bin) {
      // A set bit means rare here, but seen in `observe`. Of 40 counts, 2 are a share of 0.05 and
      // set the bit; 4 are 0.1 and clear it.
      const bool rare = static_cast<float>(bins[kBins * sample + bin]) * share < kRareShare;
      reference[bin] = rare ? reference[bin] | bit : reference[bin] & ~bit;
    }
  }
}

}  // namespace zembrit::tracking
