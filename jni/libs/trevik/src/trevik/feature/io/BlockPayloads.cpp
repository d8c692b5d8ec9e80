#include "trevik/feature/io/BlockPayloads.h"

#include "trevik/feature/io/FormatVersion.h"
#include "trevik/feature/io/Sections.h"

namespace zembrit::feature::io::impl {
namespace {

constexpr std::int32_t kClosingConstant = 42;
constexpr float kRoundingBias = 0.5f;

// D-BRIEF records hold fixed-point numbers.
constexpr float kDBriefStepsPerPixel = 5;
constexpr float kDBriefStepsPerAngleUnit = 720;

// How D-BRIEF and binary SIFT store an entry of their index tables.
using ShortEntry = std::uint16_t;

bool accepted(SectionResult result) {
  return result != SectionResult::Overstated;
}

std::int16_t toFixedPoint(float value, float steps) {
  return static_cast<std::int16_t>(truncated(value * steps + kRoundingBias));
}

float fromFixedPoint(std::int16_t value, float steps) {
  return static_cast<float>(value) * (1 / steps);
}

}  // namespace

bool readInfoBlock(VectorReader& payload, FingerprintProperties& fingerprint) {
  fingerprint.kind = -1;
  fingerprint.formatVersion = kNoFormatVersion;
  fingerprint.detectorFlag = 0;
  readAll(payload, fingerprint.kind, fingerprint.formatVersion, fingerprint.detectorFlag);
  return true;
}

bool readEndBlock(VectorReader& payload, FingerprintProperties&) {
  std::int32_t value = 0;
  return payload.read(value) && value == kClosingConstant;
}

bool writeEndBlock(VectorWriter& payload, const FingerprintProperties&) {
  payload.write(kClosingConstant);
  return true;
}

bool readGeometryBlock(VectorReader& payload, FingerprintProperties& fingerprint) {
  return accepted(readGeometry(payload, fingerprint));
}

bool writeGeometryBlock(VectorWriter& payload, const FingerprintProperties& fingerprint) {
  writeGeometry(payload, fingerprint);
  return true;
}

bool readViewpointBlock(VectorReader& payload, FingerprintProperties& fingerprint) {
  return accepted(readViewpoint(payload, fingerprint));
}

bool writeViewpointBlock(VectorWriter& payload, const FingerprintProperties& fingerprint) {
  writeViewpoint(payload, fingerprint);
  return true;
}

bool readHipFeatureBlock(VectorReader& payload, LuminanceFingerprint& fingerprint) {
  return accepted(readHipFeatures(payload, fingerprint.features));
}

bool writeHipFeatureBlock(VectorWriter& payload, const LuminanceFingerprint& fingerprint) {
  writeHipFeatures(payload, fingerprint.features, kRoundingBias);
  return true;
}

bool readHipColorFeatureBlock(VectorReader& payload, ColorFingerprint& fingerprint) {
  return accepted(readHipFeatures(payload, fingerprint.features));
}

bool writeHipColorFeatureBlock(VectorWriter& payload, const ColorFingerprint& fingerprint) {
  writeHipFeatures(payload, fingerprint.features, kRoundingBias);
  return true;
}

template <typename Policy>
bool readHipIndexBlock(VectorReader& payload, TargetFingerprint<Policy>& fingerprint) {
  return accepted(readIndexTable<StoredHipEntry>(payload, fingerprint.indexTable));
}

template <typename Policy>
bool writeHipIndexBlock(VectorWriter& payload, const TargetFingerprint<Policy>& fingerprint) {
  writeIndexTable<StoredHipEntry>(payload, fingerprint.indexTable);
  return true;
}

template bool readHipIndexBlock(VectorReader&, LuminanceFingerprint&);
template bool readHipIndexBlock(VectorReader&, ColorFingerprint&);
template bool writeHipIndexBlock(VectorWriter&, const LuminanceFingerprint&);
template bool writeHipIndexBlock(VectorWriter&, const ColorFingerprint&);

bool readDBriefAuxiliaryBlock(VectorReader& payload, DBriefFingerprint& fingerprint) {
  if (!payload.read(fingerprint.auxiliaryValue)) fingerprint.auxiliaryValue = 0;
  return true;
}

bool writeDBriefAuxiliaryBlock(VectorWriter& payload, const DBriefFingerprint& fingerprint) {
  payload.write(fingerprint.auxiliaryValue);
  return true;
}

bool readDBriefFeatureBlock(VectorReader& payload, DBriefFingerprint& fingerprint) {
  return accepted(readFeatures(payload, fingerprint.features, [](auto& source, auto& feature) {
    std::int16_t level = 0, x = 0, y = 0, orientation = 0;
    readAll(source, level, x, y, orientation, feature.descriptor);
    feature.level = level;
    feature.x = fromFixedPoint(x, kDBriefStepsPerPixel);
    feature.y = fromFixedPoint(y, kDBriefStepsPerPixel);
    feature.orientation = fromFixedPoint(orientation, kDBriefStepsPerAngleUnit);
  }));
}

bool writeDBriefFeatureBlock(VectorWriter& payload, const DBriefFingerprint& fingerprint) {
  payload.write(storedCount(fingerprint.features));
  for (const auto& feature : fingerprint.features) {
    writeAll(payload, static_cast<std::int16_t>(feature.level),
             toFixedPoint(feature.x, kDBriefStepsPerPixel),
             toFixedPoint(feature.y, kDBriefStepsPerPixel),
             toFixedPoint(feature.orientation, kDBriefStepsPerAngleUnit), feature.descriptor);
  }
  return true;
}

bool readDBriefIndexBlock(VectorReader& payload, DBriefFingerprint& fingerprint) {
  return accepted(readIndexTable<ShortEntry>(payload, fingerprint.indexTable));
}

bool writeDBriefIndexBlock(VectorWriter& payload, const DBriefFingerprint& fingerprint) {
  writeIndexTable<ShortEntry>(payload, fingerprint.indexTable);
  return true;
}

bool readBinSiftFeatureBlock(VectorReader& payload, BinSiftFingerprint& fingerprint) {
  return accepted(readFeatures(payload, fingerprint.features, [](auto& source, auto& feature) {
    std::int16_t level = 0;
    readAll(source, level, feature.x, feature.y, feature.orientation, feature.descriptor);
    feature.level = level;
  }));
}

bool writeBinSiftFeatureBlock(VectorWriter& payload, const BinSiftFingerprint& fingerprint) {
  payload.write(storedCount(fingerprint.features));
  for (const auto& feature : fingerprint.features) {
    writeAll(payload, static_cast<std::int16_t>(feature.level), feature.x, feature.y,
             feature.orientation, feature.descriptor);
  }
  return true;
}

bool readBinSiftIndexBlock(VectorReader& payload, BinSiftFingerprint& fingerprint) {
  return accepted(readIndexTable<ShortEntry>(payload, fingerprint.indexTable));
}

bool writeBinSiftIndexBlock(VectorWriter& payload, const BinSiftFingerprint& fingerprint) {
  writeIndexTable<ShortEntry>(payload, fingerprint.indexTable);
  return true;
}

}  // namespace zembrit::feature::io::impl
