#pragma once

#include "core/qrcode/DetectorSettings.h"
#include "core/qrcode/QRCodeResult.h"
#include "core/qrcode/Zxing.h"

namespace core::qrcode {

/// Sets the pose of `result` from a symbol found in its window, smoothed against the previous one.
/// A symbol that was not decoded may be anything, so its pose is refused unless it is close to the
/// previous one. `width` and `height` are those of the whole image.
void estimateCodePose(const DetectorSettings& settings, const QRCodeResult& previous,
                      const Symbol& symbol, int width, int height, QRCodeResult& result);

}  // namespace core::qrcode
