#pragma once

#include "trevik/feature/TargetFingerprint.h"

namespace zembrit::feature::io {

/// A diagnostic: whether sizes, feature positions and index tables agree. It names the first
/// difference on standard output. Descriptors, flags and viewpoint lists are NOT compared.
bool compareFingerprints(const LuminanceFingerprint& a, const LuminanceFingerprint& b);

}  // namespace zembrit::feature::io
