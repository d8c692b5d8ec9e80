#pragma once

#include "ostrium/img/Image.h"

namespace zembrit::tracking {

/// Central differences, one-sided at the edges. The magnitude is scaled so that the largest is 254.
/// The orientation runs from 0 to 255 once round the circle, from +x towards +y.
void computeGradientMagnitudeOrientation(const img::GreyImage& source, img::GreyImage& magnitude,
                                         img::GreyImage& orientation);

}  // namespace zembrit::tracking
