#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "trevik/feature/Feature.h"

namespace zembrit::feature {

/// The number by which files name a feature policy.
template <typename Policy>
inline constexpr std::int32_t kFingerprintKind = -1;
template <>
inline constexpr std::int32_t kFingerprintKind<hip::FeaturePolicyLuminance> = 1;
template <>
inline constexpr std::int32_t kFingerprintKind<hip::FeaturePolicyColor> = 2;
template <>
inline constexpr std::int32_t kFingerprintKind<dbrief::FeaturePolicyDBrief> = 4;
template <>
inline constexpr std::int32_t kFingerprintKind<sift::FeaturePolicyBinSIFT> = 6;

/// What a fingerprint holds whatever its feature policy.
struct FingerprintProperties {
  /// As a block file declared them; a converted fingerprint keeps those of its file.
  std::int32_t kind = -1;
  std::int32_t formatVersion = -1;

  /// Of the picture that the features come from, in pixels.
  std::int32_t imageWidth = 0;
  std::int32_t imageHeight = 0;
  /// Of the printed target, in the file's unit: usually millimetres.
  float targetWidth = 0;
  float targetHeight = 0;

  /// 1 marks features from a single picture, for which matching allows a larger error.
  std::int32_t detectorFlag = 0;
  /// Lets detection narrow its matches to the likeliest levels.
  bool extendedViewpoint = false;
  /// Only D-BRIEF files store it.
  std::uint64_t auxiliaryValue = 0;

  // Carried through files, and otherwise unused.
  float geometryExtra1 = 0;
  float geometryExtra2 = 0;
  std::vector<float> viewpointValues;
  std::vector<std::pair<float, float>> viewpointPairs;

  bool operator==(const FingerprintProperties&) const = default;
};

/// The stored description of one picture target.
template <typename Policy>
struct TargetFingerprint : FingerprintProperties {
  TargetFingerprint() { kind = kFingerprintKind<Policy>; }

  /// No file stores their `binIndex`: the index table alone says which bins a feature is in.
  std::vector<Feature<Policy>> features;
  typename Policy::IndexTable indexTable;

  bool operator==(const TargetFingerprint&) const = default;
};

using LuminanceFingerprint = TargetFingerprint<hip::FeaturePolicyLuminance>;
using ColorFingerprint = TargetFingerprint<hip::FeaturePolicyColor>;

}  // namespace zembrit::feature
