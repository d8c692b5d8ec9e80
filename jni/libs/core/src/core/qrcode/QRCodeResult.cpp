/*
 * Computes the smallest box that holds a set of points.
 */
#include "core/qrcode/QRCodeResult.h"

#include <algorithm>

namespace core::qrcode {

Rect boundingBoxOf(const std::vector<Point>& points) {
  if (points.empty()) return {};
  // Starts at the first point, as zeros would stretch the box to the origin.
  Rect box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const auto& [x, y] : points) {
    box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
  }
  return box;
}

}  // namespace core::qrcode
