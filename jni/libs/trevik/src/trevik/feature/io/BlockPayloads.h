#pragma once

#include "trevik/feature/TargetFingerprint.h"
#include "trevik/feature/io/Block.h"

// One reader and one writer for the plain payload of each block. A reader replaces only what its
// block carries. It takes defaults for fields past the end and ignores surplus bytes, but refuses a
// count that announces more than the payload holds. Writers always succeed.

namespace zembrit::feature::io::impl {

using DBriefFingerprint = TargetFingerprint<dbrief::FeaturePolicyDBrief>;
using BinSiftFingerprint = TargetFingerprint<sift::FeaturePolicyBinSIFT>;

bool readInfoBlock(VectorReader& payload, FingerprintProperties& fingerprint);

/// Writes the policy's kind, whatever the fingerprint holds.
template <typename Policy>
bool writeInfoBlock(VectorWriter& payload, const TargetFingerprint<Policy>& fingerprint) {
  writeAll(payload, kFingerprintKind<Policy>, fingerprint.formatVersion, fingerprint.detectorFlag);
  return true;
}

/// False unless the payload starts with the closing constant.
bool readEndBlock(VectorReader& payload, FingerprintProperties& fingerprint);
bool writeEndBlock(VectorWriter& payload, const FingerprintProperties& fingerprint);

bool readGeometryBlock(VectorReader& payload, FingerprintProperties& fingerprint);
bool writeGeometryBlock(VectorWriter& payload, const FingerprintProperties& fingerprint);

bool readViewpointBlock(VectorReader& payload, FingerprintProperties& fingerprint);
bool writeViewpointBlock(VectorWriter& payload, const FingerprintProperties& fingerprint);

bool readHipFeatureBlock(VectorReader& payload, LuminanceFingerprint& fingerprint);
bool writeHipFeatureBlock(VectorWriter& payload, const LuminanceFingerprint& fingerprint);

bool readHipColorFeatureBlock(VectorReader& payload, ColorFingerprint& fingerprint);
bool writeHipColorFeatureBlock(VectorWriter& payload, const ColorFingerprint& fingerprint);

/// For both HIP policies. Entries keep their stored order.
template <typename Policy>
bool readHipIndexBlock(VectorReader& payload, TargetFingerprint<Policy>& fingerprint);
template <typename Policy>
bool writeHipIndexBlock(VectorWriter& payload, const TargetFingerprint<Policy>& fingerprint);

bool readDBriefAuxiliaryBlock(VectorReader& payload, DBriefFingerprint& fingerprint);
bool writeDBriefAuxiliaryBlock(VectorWriter& payload, const DBriefFingerprint& fingerprint);

bool readDBriefFeatureBlock(VectorReader& payload, DBriefFingerprint& fingerprint);
bool writeDBriefFeatureBlock(VectorWriter& payload, const DBriefFingerprint& fingerprint);

bool readDBriefIndexBlock(VectorReader& payload, DBriefFingerprint& fingerprint);
bool writeDBriefIndexBlock(VectorWriter& payload, const DBriefFingerprint& fingerprint);

bool readBinSiftFeatureBlock(VectorReader& payload, BinSiftFingerprint& fingerprint);
bool writeBinSiftFeatureBlock(VectorWriter& payload, const BinSiftFingerprint& fingerprint);

bool readBinSiftIndexBlock(VectorReader& payload, BinSiftFingerprint& fingerprint);
bool writeBinSiftIndexBlock(VectorWriter& payload, const BinSiftFingerprint& fingerprint);

}  // namespace zembrit::feature::io::impl
