#pragma once

#include <array>
#include <cstdint>

#include "trevik/feature/FeaturePolicies.h"

namespace zembrit::feature {

namespace hip {

constexpr int kIntensityBinCount = 5;
constexpr int kSampleCount = 64;

/// Bit i of mask k stands for sample i of the 8 x 8 grid, in row order, and intensity bin k, the
/// darkest first. In a frame's feature it says that the sample fell into the bin. A target's
/// features are inverted: there it says that the sample rarely does.
using BinMasks = std::array<std::uint64_t, kIntensityBinCount>;

/// Likewise: bits 0 to 15 for the first chroma image, bits 16 to 31 for the second.
using ChromaMasks = std::array<std::uint32_t, kIntensityBinCount>;

}  // namespace hip

/// The bin index of a feature that was not extracted from a frame.
constexpr std::uint16_t kNoBinIndex = 0xFFFF;

/// A corner with its descriptor. A new one is blank, as extraction needs it.
template <typename Policy>
struct Feature;

template <>
struct Feature<hip::FeaturePolicyLuminance> {
  /// Extraction writes pixels of `level`; the target detector scales them to level 0.
  float x = 0;
  float y = 0;
  float orientation = 0;    ///< Radians.
  std::int32_t level = -1;  ///< The pyramid level that it was extracted on.
  hip::BinMasks binMasks{};
  std::uint16_t binIndex = kNoBinIndex;  ///< The bucket of a target's index table to search.

  bool operator==(const Feature&) const = default;
};

template <>
struct Feature<hip::FeaturePolicyColor> {
  float x = 0;
  float y = 0;
  float orientation = 0;
  std::int32_t level = -1;
  hip::BinMasks binMasks{};
  hip::ChromaMasks chromaMasks{};
  std::uint16_t binIndex = kNoBinIndex;

  bool operator==(const Feature&) const = default;
};

template <>
struct Feature<dbrief::FeaturePolicyDBrief> {
  float x = 0;
  float y = 0;
  float orientation = 0;
  std::int32_t level = -1;
  std::uint32_t descriptor = 0;
  std::uint16_t binIndex = kNoBinIndex;

  bool operator==(const Feature&) const = default;
};

template <>
struct Feature<sift::FeaturePolicyBinSIFT> {
  float x = 0;
  float y = 0;
  float orientation = 0;
  std::int32_t level = 0;
  std::array<std::uint8_t, 16> descriptor{};
  std::uint8_t binIndex = 0xFF;

  bool operator==(const Feature&) const = default;
};

using LuminanceFeature = Feature<hip::FeaturePolicyLuminance>;
using ColorFeature = Feature<hip::FeaturePolicyColor>;

}  // namespace zembrit::feature
