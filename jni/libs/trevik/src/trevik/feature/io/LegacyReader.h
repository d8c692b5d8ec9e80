#pragma once

#include <string>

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

}  // namespace zembrit::feature::io
