#pragma once

#include <string>

#include "ostrium/img/Image.h"

namespace testkit {

/// A code of assets/qr by its name, such as "hello", black on white without a quiet zone.
zembrit::img::GreyImage loadQrCode(const std::string& name, int pixelsPerModule);

/// Copies `picture` into `frame`, which must hold all of it.
void paste(const zembrit::img::GreyImage& picture, zembrit::img::GreyImage& frame, int x, int y);

/// A white 640 x 480 frame with the picture at its centre.
zembrit::img::GreyImage centredOnWhite(const zembrit::img::GreyImage& picture);

}  // namespace testkit
