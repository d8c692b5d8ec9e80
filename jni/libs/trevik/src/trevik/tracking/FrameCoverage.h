#pragma once

#include "trevik/tracking/Polygons.h"

namespace zembrit::tracking {

struct FrameSize {
  int width;
  int height;
};

/// How a projected target lies in the camera frame. Areas are in square pixels.
struct FrameCoverage {
  /// A quad that crosses itself, is flat or is not finite has no area.
  FrameCoverage(const Quad& quad, FrameSize frame);

  /// From 0, for a target that exactly fills the frame, to 1 for one that cannot be seen.
  float visibilityCost() const;

  float frameArea = 0;
  float quadArea = 0;
  float visibleArea = 0;
};

}  // namespace zembrit::tracking
