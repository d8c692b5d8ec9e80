#pragma once

#include <string>

#include "trevik/feature/io/ByteSources.h"
#include "trevik/feature/io/LegacyFormat.h"

namespace zembrit::feature::io {

/// For both HIP policies and versions 10 to 13. Returns SUCCESS, or INVALID_VERSION_REQUEST when
/// the file was not wholly written. An unknown version leaves an existing file alone.
template <typename Policy>
int writeLegacyFingerprint(const std::string& path, const TargetFingerprint<Policy>& fingerprint,
                           int version);

/// Writes the two sizes and the zlib stream of `content`; nothing when compression fails.
bool writeCompressedSection(std::ofstream& stream, const zembrit::io::Bytes& content, int level);

}  // namespace zembrit::feature::io
