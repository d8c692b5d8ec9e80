#pragma once

#include <cstdint>
#include <optional>

#include "trevik/feature/TargetFingerprint.h"

// The older format of the two HIP policies: one flat run of sections. See docs/formats.md.

namespace zembrit::feature::io {

enum LegacyReadStatus : int {
  SUCCESS,
  FILE_NOT_VALID,
  INVALID_HEADER,           ///< Another policy's kind, or an unknown version.
  EOF_REACHED,              ///< The data ends early, or a count announces more than is there.
  ID_NOT_VALID,             ///< No legacy kind at all.
  INVALID_CHECKSUM,         ///< Also any other sign of corrupt content.
  INVALID_VERSION_REQUEST,  ///< Whatever kept the writer from writing.
};

/// Empty for what is no status.
const char* legacyReadStatusText(int status);

/// What a version of the format stores, and how.
struct LegacyLayout {
  bool hasViewpoint;
  bool hasChecksums;
  bool compressed;
};

/// Empty for a version other than 10 to 13.
std::optional<LegacyLayout> legacyLayoutOf(int version);

template <typename Policy>
std::uint64_t legacyFeatureChecksum(const TargetFingerprint<Policy>& fingerprint);

template <typename Policy>
std::uint64_t legacyIndexChecksum(const TargetFingerprint<Policy>& fingerprint);

}  // namespace zembrit::feature::io
