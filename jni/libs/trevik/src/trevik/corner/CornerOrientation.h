#pragma once

#include "ostrium/img/Image.h"

namespace zembrit::corner {

/// The direction from the brighter to the darker side of the ring of radius 3 around the pixel
/// nearest to (x, y), from 0 to 2 pi. The ring must lie inside the image.
float cornerOrientation(const img::GreyImage& image, float x, float y);

}  // namespace zembrit::corner
