/*
 * Builds a convex hull by sorting the points by angle about a pivot and then walking them with a
 * stack, dropping each vertex whose turn is too small. The pivot must be at the front before the
 * sort, which measures every angle from there.
 */
#include "ostrium/geom/ConvexHull.h"

#include <algorithm>
#include <limits>

#include "ostrium/log/Failure.h"

namespace zembrit::geom {
namespace {

using Point = Eigen::Vector2f;

// In double, so that nearly collinear points still sort consistently.
double turn(const Point& a, const Point& b, const Point& c) {
  const Eigen::Vector2d first = b.cast<double>() - a.cast<double>();
  const Eigen::Vector2d second = c.cast<double>() - b.cast<double>();
  return first.x() * second.y() - first.y() * second.x();
}

void movePivotToFront(std::vector<Point>& points) {
  Point lowest = Point::Constant(std::numeric_limits<float>::max());
  Point* pivot = nullptr;
  for (Point& point : points) {
    if (point.y() < lowest.y() || (point.y() == lowest.y() && point.x() < lowest.x())) {
      lowest = point;
      pivot = &point;
    }
  }
  // NaN fails every comparison, so the pivot stays null when all points are NaN.
  OSTRIUM_FORCED_ASSERT(pivot != nullptr);
  std::swap(points.front(), *pivot);
}

void sortByAngleAboutFront(std::vector<Point>& points) {
  const Point pivot = points.front();
  // Unlike std::sort, a merge sort stays inside the range when NaN breaks the order.
  std::stable_sort(points.begin() + 1, points.end(), [&](const Point& a, const Point& b) {
    const double cross = turn(pivot, a, b);
    if (cross > 0 || cross < 0) return cross > 0;
    // Points in one direction go nearest first, so the scan meets the farthest last.
    return (a - pivot).squaredNorm() < (b - pivot).squaredNorm();
  });
}

}  // namespace

void ConvexHull(std::vector<Point>& hull, const std::vector<Point>& points, float threshold) {
  constexpr std::size_t kUntestedPoints = 3;
  if (points.size() < kUntestedPoints) {
    hull = points;
    return;
  }
  // Working on a copy also allows hull and points to be the same vector.
  std::vector<Point> sorted = points;
  movePivotToFront(sorted);
  sortByAngleAboutFront(sorted);

  hull.assign(sorted.begin(), sorted.begin() + kUntestedPoints);
  for (std::size_t i = kUntestedPoints; i < sorted.size(); ++i) {
    // The negated test also drops a vertex whose turn is NaN. With threshold 0, (4, 0), (2, 1) and
    // then (0, 4) turn by -4, so (2, 1) goes.
    while (hull.size() >= 2 && !(turn(hull.end()[-2], hull.back(), sorted[i]) >= threshold)) {
      hull.pop_back();
    }
    hull.push_back(sorted[i]);
  }
}

}  // namespace zembrit::geom
