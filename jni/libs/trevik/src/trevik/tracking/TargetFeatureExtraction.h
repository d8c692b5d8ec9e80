#pragma once

#include "ostrium/img/Image.h"
#include "trevik/feature/TargetFingerprint.h"

namespace zembrit::tracking {

/// Describes the picture at twelve scales, one a level, from its full size down to a ninth. The up
/// to 2,700 features are appended to the fingerprint and to every bucket of its index table.
/// Throws, and changes nothing, when the table could not number them.
void extractTargetFeatures(const img::GreyImage& picture,
                           feature::LuminanceFingerprint& fingerprint);
void extractTargetFeatures(const img::RgbImage& picture,
                           feature::LuminanceFingerprint& fingerprint);

/// The whole fingerprint of a picture that is printed at the given size.
feature::LuminanceFingerprint fingerprintOfPicture(const img::GreyImage& picture, float targetWidth,
                                                   float targetHeight);

/// Shrinks a picture to a longest side of at most 320 pixels. Detection measures its errors in the
/// picture's pixels, so a larger one is found less often when it is small in the frame or tilted.
img::GreyImage shrinkForFingerprint(const img::GreyImage& picture);

}  // namespace zembrit::tracking
