#pragma once

#include "trevik/feature/TargetFingerprint.h"
#include "trevik/feature/io/FeatureRecords.h"

// The runs of values that both formats store alike. No count is trusted beyond the bytes behind it.

namespace zembrit::feature::io::impl {

using zembrit::io::VectorWriter;

/// The block format accepts a section that is Short; the legacy format does not.
enum class SectionResult {
  Whole,
  Short,      ///< It ended before a field, which took its default.
  Overstated  ///< A count announces more than is there; its list was left alone.
};

template <typename Source>
bool holds(const Source& source, std::uint64_t bytes) {
  return bytes <= static_cast<std::uint64_t>(source.bytesLeft());
}

inline SectionResult wholeIf(bool whole) {
  return whole ? SectionResult::Whole : SectionResult::Short;
}

template <typename List>
std::uint32_t storedCount(const List& list) {
  return static_cast<std::uint32_t>(list.size());
}

template <typename Source>
SectionResult readGeometry(Source& source, FingerprintProperties& to) {
  to.imageWidth = to.imageHeight = 0;
  to.targetWidth = to.targetHeight = to.geometryExtra1 = to.geometryExtra2 = 0;
  return wholeIf(readAll(source, to.imageWidth, to.imageHeight, to.targetWidth, to.targetHeight,
                         to.geometryExtra1, to.geometryExtra2));
}

inline void writeGeometry(VectorWriter& sink, const FingerprintProperties& from) {
  writeAll(sink, from.imageWidth, from.imageHeight, from.targetWidth, from.targetHeight,
           from.geometryExtra1, from.geometryExtra2);
}

template <typename Source>
SectionResult readViewpoint(Source& source, FingerprintProperties& to) {
  std::int32_t flag = 0;
  std::uint32_t values = 0, pairs = 0;
  const bool whole = readAll(source, flag, values, pairs);
  to.extendedViewpoint = flag != 0;
  if (!holds(source, sizeof(float) * (values + std::uint64_t{2} * pairs))) {
    return SectionResult::Overstated;
  }
  to.viewpointValues.resize(values);
  to.viewpointPairs.resize(pairs);
  for (float& value : to.viewpointValues) source.read(value);
  for (auto& [first, second] : to.viewpointPairs) readAll(source, first, second);
  return wholeIf(whole);
}

inline void writeViewpoint(VectorWriter& sink, const FingerprintProperties& from) {
  writeAll(sink, std::int32_t{from.extendedViewpoint}, storedCount(from.viewpointValues),
           storedCount(from.viewpointPairs));
  for (const float value : from.viewpointValues) sink.write(value);
  for (const auto& [first, second] : from.viewpointPairs) writeAll(sink, first, second);
}

/// Features that were there already keep their `binIndex`.
template <typename Source, typename FeatureType, typename ReadRecord>
SectionResult readFeatures(Source& source, std::vector<FeatureType>& features,
                           ReadRecord readRecord) {
  std::uint32_t count = 0;
  const bool whole = source.read(count);
  if (!holds(source, std::uint64_t{count} * kRecordBytes<FeatureType>)) {
    return SectionResult::Overstated;
  }
  features.resize(count);
  for (FeatureType& feature : features) readRecord(source, feature);
  return wholeIf(whole);
}

template <typename Source, typename HipFeature>
SectionResult readHipFeatures(Source& source, std::vector<HipFeature>& features) {
  return readFeatures(source, features, readHipRecord<Source, HipFeature>);
}

template <typename HipFeature>
void writeHipFeatures(VectorWriter& sink, const std::vector<HipFeature>& features, float bias) {
  sink.write(storedCount(features));
  for (const HipFeature& feature : features) writeHipRecord(sink, feature, bias);
}

/// Entries are stored as `Stored`, which may be wider than the table's; the low bits count.
template <typename Stored, typename Source, typename Table>
SectionResult readIndexTable(Source& source, Table& table) {
  bool whole = true;
  std::uint32_t count = 0;  // A bucket whose count is missing takes that of the one before.
  std::vector<Stored> stored;
  for (auto& bucket : table.buckets) {
    whole &= source.read(count);
    if (!holds(source, std::uint64_t{count} * sizeof(Stored))) return SectionResult::Overstated;
    stored.resize(count);
    source.read(stored.data(), static_cast<int>(count * sizeof(Stored)));
    bucket.assign(stored.begin(), stored.end());
  }
  return wholeIf(whole);
}

template <typename Stored, typename Table>
void writeIndexTable(VectorWriter& sink, const Table& table) {
  for (const auto& bucket : table.buckets) {
    sink.write(storedCount(bucket));
    for (const Stored entry : bucket) sink.write(entry);
  }
}

/// How both formats store an entry of a HIP index table.
using StoredHipEntry = std::uint32_t;

}  // namespace zembrit::feature::io::impl
