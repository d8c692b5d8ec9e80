/*
 * Holds what the legacy reader and writer must agree on: which sections a version has and how the
 * two checksums are formed. It also gives the texts for the status codes.
 */
#include "trevik/feature/io/LegacyFormat.h"

#include <array>
#include <numeric>

#include "trevik/feature/io/FeatureRecords.h"

namespace zembrit::feature::io {
namespace {

// Although orientations are radians. Stored checksums depend on this, and on the float product.
constexpr float kChecksumOrientationScale = 360;

// Truncated toward zero, modulo 2^64; 0 for what is out of range.
std::uint64_t checksumTerm(float value) {
  if (value >= 0 && value < 0x1p64f) return static_cast<std::uint64_t>(value);
  if (value < 0 && value >= -0x1p63f) {
    // Converting a negative float straight to an unsigned type is undefined, hence the detour.
    // -1.5 becomes -1 and then 2^64 - 1, so adding it takes 1 off the sum.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
  }
  return 0;
}

}  // namespace

const char* legacyReadStatusText(int status) {
  static constexpr std::array kTexts{
      "Success",      "File not valid",   "Invalid header",         "EOF reached",
      "ID not valid", "Invalid checksum", "Invalid version request"};
  return status >= 0 && status < std::ssize(kTexts) ? kTexts[status] : "";
}

std::optional<LegacyLayout> legacyLayoutOf(int version) {
  if (version < 10 || version > 13) return std::nullopt;
  // 10 is plain with neither viewpoint nor checksums, 11 adds checksums and compression, 12 is
  // plain with viewpoint and checksums, 13 has all three.
  return LegacyLayout{.hasViewpoint = version >= 12,
                      .hasChecksums = version >= 11,
                      .compressed = version == 11 || version == 13};
}

template <typename Policy>
std::uint64_t legacyFeatureChecksum(const TargetFingerprint<Policy>& fingerprint) {
  // Starts at the feature count and wraps modulo 2^64. A single feature at (10.7, 20.2) with
  // orientation 0.5, level 1 and zero masks gives 1 + 10 + 20 + 180 + 1 = 212.
  std::uint64_t sum = fingerprint.features.size();
  for (const auto& feature : fingerprint.features) {
    sum += checksumTerm(feature.x) + checksumTerm(feature.y) +
           checksumTerm(feature.orientation * kChecksumOrientationScale) +
           static_cast<std::uint64_t>(feature.level);
    impl::forEachMask(feature, [&](auto mask) { sum += mask; });
  }
  return sum;
}

template <typename Policy>
std::uint64_t legacyIndexChecksum(const TargetFingerprint<Policy>& fingerprint) {
  std::uint64_t sum = 0;
  for (const auto& bucket : fingerprint.indexTable.buckets) {
    // The order within a bucket has no effect, so the reader may sort before it compares. Buckets
    // {3, 5} and {} give 2 + 3 + 5 + 0 = 10.
    sum = std::accumulate(bucket.begin(), bucket.end(), sum + bucket.size());
  }
  return sum;
}

template std::uint64_t legacyFeatureChecksum(const LuminanceFingerprint&);
template std::uint64_t legacyFeatureChecksum(const ColorFingerprint&);
template std::uint64_t legacyIndexChecksum(const LuminanceFingerprint&);
template std::uint64_t legacyIndexChecksum(const ColorFingerprint&);

}  // namespace zembrit::feature::io
