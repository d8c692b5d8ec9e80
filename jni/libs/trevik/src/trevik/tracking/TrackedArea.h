#pragma once

#include <cmath>
#include <vector>

#include "trevik/tracking/Polygons.h"

namespace zembrit::tracking {

/// Flags with 1 those corners or features of an earlier frame that are worth following: inside the
/// target's region, and in or near the outline of the points that were followed then.
template <typename Items>
std::vector<char> maskTrackedArea(const Items& items, const Quad& region, const Polygon& outline) {
  constexpr float kReachPerSide = 0.08F;
  const float reach = kReachPerSide * std::sqrt(polygonArea(outline));
  std::vector<char> mask;
  mask.reserve(items.size());
  for (const auto& item : items) {
    const Point p = positionOf(item);
    mask.push_back(isInsideQuad(region, p) &&
                   (isInsideConvexPolygon(outline, p) || distanceToPolygon(outline, p) < reach));
  }
  return mask;
}

}  // namespace zembrit::tracking
