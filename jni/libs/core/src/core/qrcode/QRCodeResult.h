#pragma once

#include <string>
#include <vector>

#include "ostrium/geom/EulerPose.h"

namespace core::qrcode {

/// In whole pixels.
struct Point {
  int x = 0;
  int y = 0;

  bool operator==(const Point&) const = default;
};

/// As a window it excludes x1 and y1; as a bounding box it includes them.
struct Rect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;

  bool operator==(const Rect&) const = default;
};

/// All zero without points.
Rect boundingBoxOf(const std::vector<Point>& points);

/// What one pass saw, and what the next pass over the same stream starts from.
struct QRCodeResult {
  bool found = false;
  bool decoded = false;
  std::string text;  ///< UTF-8.
  /// The origin is the code's centre, x points right and y up, and its side is the unit.
  zembrit::geom::EulerPose pose;
  bool poseValid = false;  ///< Otherwise `pose` is only carried over.
  Rect window;             ///< Where the pass searched.
  /// The pattern centres: bottom left, top left, top right and perhaps the alignment pattern.
  std::vector<Point> points;
  unsigned dimension = 0;  ///< Modules along a side, once decoded.
  bool inverted = false;   ///< Light on dark.

  Rect boundingBox() const { return boundingBoxOf(points); }
  Eigen::Matrix4f modelViewMatrix() const { return pose.toMatrix(); }
};

}  // namespace core::qrcode
