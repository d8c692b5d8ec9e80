#pragma once

#include "core/qrcode/DetectorSettings.h"
#include "core/qrcode/QRCodeResult.h"
#include "core/qrcode/Zxing.h"

namespace core::qrcode {

/// As `useHybrid`: threshold each region by its surroundings. Any other value takes one threshold
/// for the whole image.
inline constexpr int kHybridBinarizer = 1;

/// Looks for one code in a grey image, decodes it and, if the settings ask for it, gives it a pose.
/// `previous` is the last result for the same stream of images, or an empty one. Passes take turns
/// across the process.
QRCodeResult detectAndDecode(const DetectorSettings& settings, const unsigned char* pixels,
                             int rowStride, int width, int height, const QRCodeResult& previous,
                             int useHybrid);

/// Closes in on a decoded code step by step, and opens up again once it is lost.
Rect computeSearchWindow(const QRCodeResult& previous, int width, int height);

/// Takes the next symbol of the result's window, and sets `found` and `points`.
std::optional<Symbol> detectCode(SymbolScanner& scanner, QRCodeResult& result);

/// Sets `decoded`, and with it `text` and `dimension`.
void decodeCode(const Symbol& symbol, QRCodeResult& result);

}  // namespace core::qrcode
