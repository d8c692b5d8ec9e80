#pragma once

#include <Eigen/Core>

#include <vector>

namespace zembrit::tracking {

using Point = Eigen::Vector2f;

/// Closed by an edge from the last point to the first.
using Polygon = std::vector<Point>;

/// A target's corners, one a column: top left, top right, bottom left, bottom right.
using Quad = Eigen::Matrix<float, 2, 4>;

/// Of a corner or a feature.
template <typename Located>
Point positionOf(const Located& item) {
  return {item.x, item.y};
}

float polygonArea(const Polygon& polygon);

/// For a polygon that runs clockwise on a screen, as `geom::ConvexHull` gives it. Its edges count
/// as inside.
bool isInsideConvexPolygon(const Polygon& polygon, const Point& p);

bool isInsideQuad(const Quad& quad, const Point& p);

/// NaN for a segment without length.
float pointSegmentDistance(const Point& p, const Point& a, const Point& b);

/// To the nearest edge. The largest float when there is none.
float distanceToPolygon(const Polygon& polygon, const Point& p);

bool isFinite(const Eigen::Matrix3f& homography);

/// Where a homography puts a point.
Point mapPoint(const Eigen::Matrix3f& homography, const Point& p);

/// That of a singular homography is not finite.
Eigen::Matrix3f invertHomography(const Eigen::Matrix3f& homography);

}  // namespace zembrit::tracking
