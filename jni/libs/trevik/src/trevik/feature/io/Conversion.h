#pragma once

#include "trevik/feature/TargetFingerprint.h"

// Copies between the two HIP policies. Everything is copied, `kind` too, except each feature's
// `binIndex`; chroma masks are dropped or zero.

namespace zembrit::feature::io {

void convertFingerprint(const ColorFingerprint& source, LuminanceFingerprint& target);
void convertFingerprint(const LuminanceFingerprint& source, ColorFingerprint& target);

}  // namespace zembrit::feature::io
