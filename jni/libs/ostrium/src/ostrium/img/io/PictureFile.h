#pragma once

#include <optional>
#include <string>

#include "ostrium/img/Image.h"

namespace zembrit::img::io {

/// The colours of a JPEG or PNG file, without its alpha. Nothing when it cannot be read.
std::optional<RgbImage> readPictureFile(const std::string& path);

}  // namespace zembrit::img::io
