#pragma once

#include <ios>
#include <string>

#include "ostrium/io/MemoryPtrReader.h"
#include "trevik/feature/TargetFingerprint.h"

// The way in for fingerprints from outside, in either format and either HIP policy. What loads is
// complete and safe to index with: no level is negative, and every entry of the index table names a
// feature. After a failure the fingerprint holds whatever was read, and is to be thrown away.
//
// The block format needs impl::initializeDispatcherMaps to have been called.

namespace zembrit::feature::io {

/// What `formatVersionOut` receives for anything that is not read as a block file.
inline constexpr std::int32_t kLegacyFormatVersion = -42;

/// A file that is longer fails the load unparsed (Loading.cpp says why no target needs more).
inline constexpr std::streamsize kMaxFingerprintFileBytes = std::streamsize{32} << 20;

/// Reads from the start of the reader's data. A colour file reports its luminance twin's version.
bool parseFingerprint(zembrit::io::MemoryPtrReader& reader, LuminanceFingerprint& fingerprint,
                      std::int32_t* formatVersionOut = nullptr);

/// Reads the file once from its start, so a named pipe loads as a file does, and at most
/// kMaxFingerprintFileBytes and one more, so that a device or a pipe that never ends costs neither
/// memory nor much time.
bool loadFingerprintFile(const std::string& path, LuminanceFingerprint& fingerprint);

// The legacy format of either kind, from the source's position to its end. These return a
// LegacyReadStatus: 0 is SUCCESS.
template <typename Policy>
int readLegacyFingerprintAny(zembrit::io::MemoryPtrReader& reader,
                             TargetFingerprint<Policy>& fingerprint);
template <typename Policy>
int readLegacyFingerprintStream(std::ifstream& stream, TargetFingerprint<Policy>& fingerprint);

}  // namespace zembrit::feature::io
