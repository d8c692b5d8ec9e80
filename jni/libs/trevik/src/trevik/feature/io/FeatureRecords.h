#pragma once

#include <cmath>
#include <type_traits>

#include "trevik/feature/Feature.h"
#include "trevik/feature/io/ByteSinks.h"
#include "trevik/feature/io/ByteSources.h"

// One stored feature of each policy. A record is read only when the source holds all of it.

namespace zembrit::feature::io::impl {

template <typename FeatureType>
inline constexpr int kRecordBytes = 0;
template <>
inline constexpr int kRecordBytes<LuminanceFeature> = 54;
template <>
inline constexpr int kRecordBytes<ColorFeature> = 74;
template <>
inline constexpr int kRecordBytes<Feature<dbrief::FeaturePolicyDBrief>> = 12;
template <>
inline constexpr int kRecordBytes<Feature<sift::FeaturePolicyBinSIFT>> = 30;

/// Toward zero; 0 for what does not fit.
inline std::int32_t truncated(float value) {
  return value >= -0x1p31f && value < 0x1p31f ? static_cast<std::int32_t>(value) : 0;
}

/// Visits the masks of a HIP feature in their stored order, where the two kinds alternate.
template <typename HipFeature, typename Visit>
void forEachMask(HipFeature& feature, Visit visit) {
  for (int bin = 0; bin < hip::kIntensityBinCount; ++bin) {
    visit(feature.binMasks[bin]);
    if constexpr (std::is_same_v<std::remove_const_t<HipFeature>, ColorFeature>) {
      visit(feature.chromaMasks[bin]);
    }
  }
}

template <typename Source, typename HipFeature>
void readHipRecord(Source& source, HipFeature& feature) {
  std::int16_t level = 0;
  std::int32_t x = 0, y = 0;
  readAll(source, level, x, y, feature.orientation);
  feature.level = level;
  feature.x = static_cast<float>(x);
  feature.y = static_cast<float>(y);
  forEachMask(feature, [&](auto& mask) { source.read(mask); });
}

/// Positions are stored in whole pixels, truncated after adding `bias`.
template <typename HipFeature>
void writeHipRecord(zembrit::io::VectorWriter& sink, const HipFeature& feature, float bias) {
  writeAll(sink, static_cast<std::int16_t>(feature.level), truncated(feature.x + bias),
           truncated(feature.y + bias), feature.orientation);
  forEachMask(feature, [&](auto mask) { sink.write(mask); });
}

}  // namespace zembrit::feature::io::impl
