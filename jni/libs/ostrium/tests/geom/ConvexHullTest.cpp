#include <gmock/gmock.h>

#include <random>

#include "ostrium/geom/ConvexHull.h"
#include "testkit/Matchers.h"

namespace zembrit::geom {
namespace {

using Points = std::vector<Eigen::Vector2f>;

Points hullOf(const Points& points, float threshold = 0.08726646f) {
  Points hull;
  ConvexHull(hull, points, threshold);
  return hull;
}

TEST(ConvexHull, SmallCases) {
  EXPECT_EQ(hullOf({{5, 5}, {1, 1}}), (Points{{5, 5}, {1, 1}}));
  EXPECT_EQ(hullOf({{2, 2}, {0, 0}, {1, 1}}), (Points{{0, 0}, {1, 1}, {2, 2}}));
  EXPECT_EQ(hullOf({{0, 1}, {1, 1}, {0, 1}, {1, 0}, {0, 0}}),
            (Points{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));

  const Points bulging{{0, 0}, {2, 0}, {2, 2}, {1, 2.025f}, {0, 2}};  // A cross product of 0.05.
  EXPECT_EQ(hullOf(bulging).size(), 4u);
  EXPECT_EQ(hullOf(bulging, 0.04f), bulging);

  EXPECT_THAT([] { hullOf(Points(3, {0, NAN})); }, testkit::FailsWith("OSTRIUM_FORCED_ASSERT"));
}

// A polygon of input points that has no input point outside any edge is their hull.
TEST(ConvexHull, EnclosesRandomPointsWithManyRepeats) {
  std::mt19937 engine;
  for (int round = 0; round < 50; ++round) {
    Points points(40);
    for (auto& point : points) point = {float(engine() % 12), float(engine() % 12)};
    const Points hull = hullOf(points);
    ASSERT_GE(hull.size(), 3u);
    EXPECT_THAT(hull, testing::IsSubsetOf(points));
    for (std::size_t i = 0; i < hull.size(); ++i) {
      const Eigen::Vector2f edge = hull[(i + 1) % hull.size()] - hull[i];
      for (const auto& point : points) {
        ASSERT_GE(edge.x() * (point - hull[i]).y() - edge.y() * (point - hull[i]).x(), 0);
      }
    }
  }
}

}  // namespace
}  // namespace zembrit::geom
