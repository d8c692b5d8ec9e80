#pragma once

#include "ostrium/img/Rectification.h"
#include "viewer/bridge/AndroidBitmapLock.h"

// A source is RGB_565 or RGBA_8888. A target that is not locked, or has another format or size than
// it must, is left as it is.

namespace image {

/// The target must be RGBA_8888.
void resampleBitmap(const AndroidBitmapLock& source, int width, int height, bool antialias,
                    const AndroidBitmapLock& target);

/// The size that `rectifyBitmap` needs of its target; 0 x 0 when there is none.
zembrit::img::RectifiedSize rectifiedSize(const AndroidBitmapLock& source,
                                          const zembrit::img::Quad& quad, int maxSize);

/// Returns whether it wrote the target, which may have either format.
bool rectifyBitmap(const AndroidBitmapLock& source, const zembrit::img::Quad& quad, int maxSize,
                   const AndroidBitmapLock& target);

}  // namespace image
