#include "trevik/tracking/FrameCoverage.h"

#define BOOST_ALLOW_DEPRECATED_HEADERS
#define BOOST_GEOMETRY_NO_ROBUSTNESS
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <array>
#include <cmath>

namespace zembrit::tracking {
namespace {

namespace geometry = boost::geometry;
using Shape = geometry::model::polygon<geometry::model::d2::point_xy<float>>;
using Ring = std::array<Point, 4>;

/// Beyond this a float no longer tells one pixel from the next.
constexpr float kLargestCoordinate = 1 << 24;

/// Boost's clipping is undefined for any other ring. A target that reaches behind the camera can
/// project to one that crosses itself: that turns left twice and right twice.
bool isSimple(const Ring& ring) {
  int leftTurns = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    if (!(ring[i].array().abs() < kLargestCoordinate).all()) return false;
    const Point in = ring[(i + 1) % 4] - ring[i];
    const Point out = ring[(i + 2) % 4] - ring[(i + 1) % 4];
    const float turn = in.x() * out.y() - in.y() * out.x();
    if (turn == 0) return false;
    leftTurns += turn > 0;
  }
  return leftTurns != 2;
}

Shape shapeOf(const Ring& ring) {
  Shape shape;
  shape.outer().reserve(ring.size() + 1);
  for (const Point& point : ring) shape.outer().emplace_back(point.x(), point.y());
  geometry::correct(shape);
  return shape;
}

double intersectionArea(const Shape& a, const Shape& b) {
  std::vector<Shape> pieces;
  try {
    geometry::intersection(a, b, pieces);
  } catch (const geometry::exception&) {
    return 0;  // A sliver that rounding has turned inside out.
  }
  double area = 0;
  for (const Shape& piece : pieces) area += geometry::area(piece);
  return area;
}

}  // namespace

FrameCoverage::FrameCoverage(const Quad& quad, FrameSize frame) {
  const auto width = static_cast<float>(frame.width);
  const auto height = static_cast<float>(frame.height);
  const Ring frameRing{Point(0, 0), Point(0, height), Point(width, height), Point(width, 0)};
  const Ring quadRing{quad.col(0), quad.col(2), quad.col(3), quad.col(1)};
  frameArea = width * height;
  if (!isSimple(quadRing) || !isSimple(frameRing)) return;

  const Shape shape = shapeOf(quadRing);
  quadArea = static_cast<float>(geometry::area(shape));
  visibleArea = static_cast<float>(intersectionArea(shape, shapeOf(frameRing)));
}

float FrameCoverage::visibilityCost() const {
  const float cost = 1 - visibleArea * visibleArea / (quadArea * frameArea);
  return std::isfinite(cost) ? cost : 1;
}

}  // namespace zembrit::tracking
