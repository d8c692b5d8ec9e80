/*
 * Checks the plane geometry behind tracking against hand-worked cases: which points a triangle
 * holds, which items count as lying in the tracked area, and what cost a target's outline gets for
 * how it shows in a frame.
 */
#include <gmock/gmock.h>

#include <cfloat>
#include <cmath>

#include "trevik/tracking/FrameCoverage.h"
#include "trevik/tracking/PointInTriangle.h"
#include "trevik/tracking/TrackedArea.h"

namespace zembrit::tracking {
namespace {

using namespace testing;

// The corners run row by row, top left, top right, bottom left, bottom right, so their order is
// not a walk round the outline.
Quad box(float left, float top, float right, float bottom) {
  return Quad{{left, right, left, right}, {top, top, bottom, bottom}};
}

TEST(PlaneGeometry, ATriangleOwnsTwoOfItsEdges) {
  const std::pair<Point, bool> cases[] = {{{0, 0}, true}, {{2, 0}, true},  {{0, 2}, true},
                                          {{1, 1}, true}, {{2, 2}, false}, {{-1, 1}, false}};
  for (const auto& [p, inside] : cases) {
    EXPECT_EQ(core::qrcode::isPointInTriangle(p, {0, 0}, {4, 0}, {0, 4}), inside) << p;
    EXPECT_FALSE(core::qrcode::isPointInTriangle(p, {0, 0}, {1, 1}, {4, 4})) << p;
  }
}

TEST(PlaneGeometry, TrackedAreaReachesALittleBeyondTheOutlineButNotBeyondTheRegion) {
  struct Item {
    float x, y;
  };
  const Polygon outline{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  const std::vector<Item> items{{50, 50},   {107, 50},  {109, 50}, {-7, 50},
                                {105, 105}, {106, 106}, {50, 5}};
  // The reach ends between 7.07, at (105, 105), and 8.49, at (106, 106). (50, 5) is inside the
  // outline but above the region's top edge at 10.
  EXPECT_THAT(maskTrackedArea(items, box(-50, 10, 200, 200), outline),
              ElementsAre(1, 1, 0, 1, 1, 0, 0));
  EXPECT_THAT(maskTrackedArea(items, box(-50, 10, 200, 200), {}), Each(0));
  EXPECT_EQ(distanceToPolygon({{1, 1}}, {5, 5}), FLT_MAX);
}

TEST(PlaneGeometry, VisibilityCostWeighsWhatShowsAgainstTargetAndFrame) {
  const std::pair<Quad, float> cases[] = {
      {box(0, 0, 200, 100), 0},
      {box(150, 0, 250, 100), 0.875F},
      {box(250, 0, 150, 100), 0.875F},
      {box(-100, -50, 300, 150), 0.75F},
      {Quad{{100, 200, 0, 100}, {-50, 50, 50, 150}}, 1 - 0.75F * 0.75F},
      {box(300, 0, 400, 100), 1},
      {box(50, 0, 50, 100), 1},
      {box(0, 0, NAN, 100), 1},
      {box(0, 0, 1e30F, 100), 1},
      {Quad{{0, 200, 150, 0}, {0, 0, 100, 100}}, 1},  // It crosses itself.
  };
  for (const auto& [quad, cost] : cases) {
    // The cost is 1 minus the visible share of the target times the share of the frame it fills:
    // box(150, 0, 250, 100) shows half of itself on a quarter of the frame, 1 - 0.5 * 0.25 =
    // 0.875.
    EXPECT_NEAR(FrameCoverage(quad, {200, 100}).visibilityCost(), cost, 1e-5F) << quad;
  }
}

}  // namespace
}  // namespace zembrit::tracking
