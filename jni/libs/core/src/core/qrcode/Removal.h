#pragma once

#include "core/qrcode/DetectorSettings.h"
#include "core/qrcode/QRCodeResult.h"

namespace core::qrcode {

/// If a code can be decoded, paints over it and a margin of one module with the grey of its
/// surroundings. Returns the result of the pass, and leaves `settings` trying hard.
QRCodeResult removeQRCode(DetectorSettings& settings, unsigned char* pixels, int rowStride,
                          int width, int height, int useHybrid);

/// Removes codes until none is left. Returns the share of the image that the boxes around their
/// pattern centres covered, which is less than what was painted over.
float removeAllQRCodes(unsigned char* pixels, int rowStride, int width, int height);

}  // namespace core::qrcode
