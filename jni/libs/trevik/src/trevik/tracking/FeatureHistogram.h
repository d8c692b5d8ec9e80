#pragma once

#include <array>
#include <cstdint>

#include "trevik/feature/Feature.h"

namespace zembrit::tracking {

/// How the frame features that matched one feature of a target looked: its adaptive model.
struct FeatureHistogramData_HIP {
  static constexpr int kSamples = feature::hip::kSampleCount;
  static constexpr int kBins = feature::hip::kIntensityBinCount;

  /// How often each sample fell into each bin, sample after sample.
  std::array<std::uint16_t, kSamples * kBins> bins{};
  std::array<std::uint32_t, kSamples> counts{};  ///< The sum of each sample's bins.
  std::uint16_t numUpdates = 0;                  ///< All starts anew when it wraps.

  void observe(const feature::hip::BinMasks& seen);

  /// True at the 40th observation and at every 20th after it.
  bool isDueForLearning() const;

  /// Marks the bins that were seldom seen as rare. Samples never observed stay as they are.
  void learn(feature::hip::BinMasks& reference) const;
};

}  // namespace zembrit::tracking
