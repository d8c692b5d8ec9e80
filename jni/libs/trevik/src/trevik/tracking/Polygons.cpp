/*
 * Plane geometry for outlines and regions, and the homographies that move points between pictures.
 * Most tests rest on the sign of a cross product or on splitting a shape into triangles or edges,
 * and comparisons are arranged with NaN in mind.
 */
#include "trevik/tracking/Polygons.h"

#include <Eigen/LU>

#include <cmath>
#include <limits>

#include "trevik/tracking/PointInTriangle.h"

namespace zembrit::tracking {
namespace {

float cross(const Point& a, const Point& b) {
  return a.x() * b.y() - b.x() * a.y();
}

const Point& pointAfter(const Polygon& polygon, std::size_t i) {
  return polygon[i + 1 == polygon.size() ? 0 : i + 1];
}

}  // namespace

float polygonArea(const Polygon& polygon) {
  if (polygon.size() < 3) return 0;
  float sum = 0;
  // Twice the signed area, whose sign depends on the direction of the outline. A 2 x 1 rectangle
  // from the origin sums to 0 + 2 + 2 + 0 = 4, hence area 2.
  for (std::size_t i = 0; i < polygon.size(); ++i) sum += cross(polygon[i], pointAfter(polygon, i));
  return std::abs(sum) / 2;
}

bool isInsideConvexPolygon(const Polygon& polygon, const Point& p) {
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    // Negated so that NaN counts as outside. An outline running the other way flips the signs, and
    // its inner points would be refused.
    if (!(cross(pointAfter(polygon, i) - p, polygon[i] - p) <= 0)) return false;
  }
  return !polygon.empty();
}

bool isInsideQuad(const Quad& quad, const Point& p) {
  using core::qrcode::isPointInTriangle;
  // Both triangles include the shared diagonal from column 0 to column 3. The top and left edges
  // count as inside, the right and bottom ones do not.
  return isPointInTriangle(p, quad.col(0), quad.col(1), quad.col(3)) ||
         isPointInTriangle(p, quad.col(0), quad.col(2), quad.col(3));
}

float pointSegmentDistance(const Point& p, const Point& a, const Point& b) {
  const float t = (p - a).dot(b - a) / (b - a).squaredNorm();
  if (t < 0) return (p - a).norm();
  if (t > 1) return (p - b).norm();
  return (p - (a + t * (b - a))).norm();
}

float distanceToPolygon(const Polygon& polygon, const Point& p) {
  float nearest = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const float distance = pointSegmentDistance(p, polygon[i], pointAfter(polygon, i));
    // NaN from an edge between two equal points compares false and is skipped.
    if (distance < nearest) nearest = distance;
  }
  return nearest;
}

bool isFinite(const Eigen::Matrix3f& homography) {
  return homography.allFinite();
}

Point mapPoint(const Eigen::Matrix3f& homography, const Point& p) {
  const Eigen::Vector3f mapped = homography * Eigen::Vector3f(p.x(), p.y(), 1);
  // A point that the homography sends to infinity has z = 0 and comes out not finite.
  return mapped.head<2>() / mapped.z();
}

Eigen::Matrix3f invertHomography(const Eigen::Matrix3f& homography) {
  return homography.inverse();
}

}  // namespace zembrit::tracking
