/*
 * Finds where a segment meets triangles, boxes and quads. Boxes and quads are split into triangles
 * that all go through one line test, and a wrapper keeps only the hits strictly between the ends.
 * As a miss is the largest float, the nearest hit is a plain minimum.
 */
#include "core/scenegraph/Intersection.h"

#include <Eigen/Geometry>

#include <algorithm>
#include <cmath>

namespace core::scenegraph {
namespace {

using Eigen::Vector3f;

// In a corner's number, bit 0 selects the upper x, bit 1 the upper z and bit 2 the upper y.
constexpr int kBoxTriangles[12][3] = {{0, 1, 2}, {1, 3, 2}, {2, 3, 6}, {3, 7, 6},
                                      {6, 7, 4}, {7, 5, 4}, {0, 1, 4}, {1, 5, 4},
                                      {1, 5, 3}, {5, 7, 3}, {4, 0, 6}, {0, 2, 6}};

// Number 5 has bits 0 and 2 set, so it is the corner with the upper x, the upper y and the lower
// z.
Vector3f cornerOf(const AABB& box, int number) {
  return {(number & 1 ? box.max : box.min).x(), (number & 4 ? box.max : box.min).y(),
          (number & 2 ? box.max : box.min).z()};
}

// A double holds the product of two floats exactly, so less is lost when large terms cancel. The
// cross products are still rounded to float.
double preciseDot(const Vector3f& a, const Vector3f& b) {
  return a.cast<double>().dot(b.cast<double>());
}

float hitBetweenEnds(const Vector3f& start, const Vector3f& end, const Vector3f& a,
                     const Vector3f& b, const Vector3f& c) {
  float t = 0;
  return intersectRayWithTriangle(start, end, a, b, c, t) && t > 0 && t < 1 ? t : kNoHit;
}

}  // namespace

// The Moeller-Trumbore test.
bool intersectRayWithTriangle(const Vector3f& start, const Vector3f& end, const Vector3f& a,
                              const Vector3f& b, const Vector3f& c, float& t) {
  const Vector3f direction = end - start, edge1 = b - a, edge2 = c - a;
  const Vector3f p = direction.cross(edge2);
  const double determinant = preciseDot(edge1, p);
  // NaN needs its own check: it would pass the range tests below, whose comparisons are all false
  // for it. A triangle without area also gives 0. Either sign goes on, which makes both sides
  // count.
  if (determinant == 0 || std::isnan(determinant)) return false;
  const double inverse = 1 / determinant;

  const Vector3f offset = start - a;
  const double u = preciseDot(offset, p) * inverse;
  if (u < 0 || u > 1) return false;

  const Vector3f q = offset.cross(edge1);
  const double v = preciseDot(direction, q) * inverse;
  // `u` and `v` are the weights of `b` and `c`. As `u` is at least 0 here, the sum also keeps `v`
  // from exceeding 1.
  if (v < 0 || u + v > 1) return false;

  t = static_cast<float>(preciseDot(edge2, q) * inverse);
  return true;
}

float intersectRayWithBox(const Vector3f& start, const Vector3f& end, const AABB& box) {
  // For a box from -0.5 to 0.5 on each axis, a ray from z = 2 to z = -2 through its centre meets
  // faces at 0.375 and 0.625, and 0.375 is returned. A ray that starts inside gets the face where
  // it leaves.
  float first = kNoHit;
  for (const auto& [a, b, c] : kBoxTriangles) {
    first = std::min(
        first, hitBetweenEnds(start, end, cornerOf(box, a), cornerOf(box, b), cornerOf(box, c)));
  }
  return first;
}

float intersectRayWithQuad(const Vector3f& start, const Vector3f& end, const Vector3f& a,
                           const Vector3f& b, const Vector3f& c, const Vector3f& d) {
  // The triangles share the edge from `b` to `c`. Edges count as hits, so there is no gap along
  // it.
  return std::min(hitBetweenEnds(start, end, a, b, c), hitBetweenEnds(start, end, b, c, d));
}

}  // namespace core::scenegraph
