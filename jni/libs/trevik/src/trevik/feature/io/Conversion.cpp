/*
 * Carries a fingerprint from one HIP policy to the other: both overloads run the same
 * field-by-field copy, and the one toward colour then clears the chroma masks.
 */
#include "trevik/feature/io/Conversion.h"

namespace zembrit::feature::io {
namespace {

template <typename Source, typename Target>
void copyLuminanceContent(const Source& source, Target& target) {
  static_cast<FingerprintProperties&>(target) = source;
  target.indexTable = source.indexTable;
  // A reused target keeps its surviving elements here, so their `binIndex` stays whatever it was.
  target.features.resize(source.features.size());
  for (std::size_t i = 0; i < source.features.size(); ++i) {
    const auto& from = source.features[i];
    auto& to = target.features[i];
    to.x = from.x;
    to.y = from.y;
    to.orientation = from.orientation;
    to.level = from.level;
    to.binMasks = from.binMasks;
  }
}

}  // namespace

void convertFingerprint(const ColorFingerprint& source, LuminanceFingerprint& target) {
  copyLuminanceContent(source, target);
}

void convertFingerprint(const LuminanceFingerprint& source, ColorFingerprint& target) {
  copyLuminanceContent(source, target);
  // The copy does not touch these, and a reused target may still hold masks from earlier.
  for (ColorFeature& feature : target.features) feature.chromaMasks = {};
}

}  // namespace zembrit::feature::io
