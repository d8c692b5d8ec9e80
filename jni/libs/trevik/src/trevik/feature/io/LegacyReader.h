#pragma once

#include <string>

#include "trevik/feature/io/ByteSources.h"
#include "trevik/feature/io/LegacyFormat.h"

// Readers of the legacy format for one HIP policy. They return a LegacyReadStatus, where 0 is
// success, and undo nothing. Buckets come out sorted; `kind` and `formatVersion` are left alone. To
// load a target, use Loading.h, which also checks the content.

namespace zembrit::feature::io {

/// What the data is too short for is -1, 0 and 0.
void readLegacyHeader(const std::uint8_t* data, int size, std::int32_t& kind, std::int32_t& version,
                      std::int32_t& word);

/// Returns whether the file opened. What it is too short for is left as it was.
bool readLegacyHeaderFile(const std::string& path, std::int32_t& kind, std::int32_t& version,
                          std::int32_t& word);

template <typename Policy>
int readLegacyFingerprint(const std::uint8_t* data, int size,
                          TargetFingerprint<Policy>& fingerprint);

template <typename Policy>
int readLegacyFingerprintFile(const std::string& path, TargetFingerprint<Policy>& fingerprint);

// The sections that the readers share, one at a time. These return a LegacyReadStatus too.

using HipIndexTable = hip::FeaturePolicyLuminance::IndexTable;

/// A compressed feature section at the stream's position.
template <typename Policy>
int readLegacyFeatureSection(zembrit::io::MemoryPtrReader& stream,
                             TargetFingerprint<Policy>& fingerprint);

/// A compressed index-table section at the stream's position.
int readLegacyIndexTableSection(zembrit::io::MemoryPtrReader& stream, HipIndexTable& table);

/// The plain bytes of an index-table section, or of a viewpoint section.
int readLegacyIndexTables(zembrit::io::VectorReader& plain, HipIndexTable& table);
int readLegacyViewpoint(zembrit::io::VectorReader& plain, FingerprintProperties& fingerprint);

}  // namespace zembrit::feature::io
