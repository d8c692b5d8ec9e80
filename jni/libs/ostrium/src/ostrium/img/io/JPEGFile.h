#pragma once

#include <string>

#include "ostrium/img/Image.h"

namespace zembrit::img::io {

/// Creates or replaces the file, and returns whether all of it was written. An empty image leaves
/// an existing file alone.
bool writeJPEGFile(const GreyImage& image, const std::string& path, int quality);

}  // namespace zembrit::img::io
