/*
 * Supplies the data shared by the tests of the block and legacy formats. One colour fingerprint
 * with fixed values is the source, and its luminance form and the form expected back from a legacy
 * file are derived from it. The stored files hold the same content, so a value changed here no
 * longer agrees with them.
 */
#pragma once

#include <string>

#include "testkit/Files.h"
#include "trevik/feature/TargetFingerprint.h"
#include "trevik/feature/io/ByteSources.h"
#include "trevik/feature/io/Conversion.h"

namespace zembrit::feature::io {

inline std::string knownPath(const std::string& name) {
  return testkit::projectFile("assets/fingerprints/" + name + ".bin");
}

inline zembrit::io::Bytes knownBytes(const std::string& name) {
  return testkit::readBytes(knownPath(name));
}

/// What every file of assets/fingerprints holds, as far as its form can.
inline ColorFingerprint knownFingerprint() {
  ColorFingerprint known;
  known.imageWidth = 640;
  known.imageHeight = 480;
  known.targetWidth = 210;
  known.targetHeight = 157.5f;
  known.detectorFlag = 1;
  known.geometryExtra1 = 1.25f;
  known.geometryExtra2 = -2.5f;
  known.extendedViewpoint = true;
  known.viewpointValues = {0.25f, 0.5f, 1};
  known.viewpointPairs = {{10, 20}, {30, 40}};
  known.features = {{20, 30, 0.5f, 0},
                    {320, 240, 0.7f, 1},
                    {627, 15, -1.01f, 2},
                    {13, 470, 3, 5},
                    {333, 257, 6.25f, 11}};
  for (unsigned i = 0; i < 5; ++i) {
    for (unsigned k = 0; k < 5; ++k) {
      // Each mask is unique, so swapped features or masks show up: mask 3 of feature 2 ends in
      // 0x23.
      known.features[i].binMasks[k] = 0xF1E2D3C4B5A69700 + 16 * i + k;
      known.features[i].chromaMasks[k] = 0x8C7B6A00 + 16 * i + k;
    }
  }
  known.indexTable.buckets[0] = {0};
  // Deliberately out of order, since the block format keeps the order of a bucket and the legacy
  // format does not.
  known.indexTable.buckets[7] = {4, 1, 2};
  known.indexTable.buckets[16] = {2, 3};
  known.indexTable.buckets[31] = {3, 0};
  return known;
}

inline LuminanceFingerprint knownLuminanceFingerprint() {
  LuminanceFingerprint known;
  convertFingerprint(knownFingerprint(), known);
  // The kind is also the number in the names of the legacy files, k1 here.
  known.kind = 1;
  return known;
}

/// The same after a round through a version of the legacy format.
template <typename Fingerprint>
Fingerprint asLegacy(Fingerprint known, int version) {
  // Legacy files give the entries of a bucket back in ascending order.
  known.indexTable.buckets[7] = {1, 2, 4};
  known.indexTable.buckets[31] = {0, 3};
  // Versions 10 and 11 have no place for the extended viewpoint.
  if (version < 12) {
    known.extendedViewpoint = false;
    known.viewpointValues.clear();
    known.viewpointPairs.clear();
  }
  return known;
}

inline std::string legacyName(int kind, int version) {
  return "legacy-k" + std::to_string(kind) + "-v" + std::to_string(version);
}

}  // namespace zembrit::feature::io
