/*
 * Checks the poses and target sets that a graph of directed links yields when walked from one
 * target. The fixture adds plain shifts along x and starts its walks at the identity, so unless a
 * case adds a rotation, an expected x is the sum of the shifts on the path, less those walked
 * backwards.
 */
#include "ostrium/geom/Transform.h"
#include "testkit/Matchers.h"
#include "trevik/tracking/TargetLinkGraph.h"

namespace core::tracking {
namespace {

using namespace testing;
using namespace zembrit::geom;

auto At(const char* id, float x, float y = 0) {
  return Pair(
      id,
      ResultOf([](const Eigen::Matrix4f& pose) -> Eigen::Vector2f { return pose.col(3).head<2>(); },
               testkit::MatrixNear(Eigen::Vector2f(x, y), 1e-5F)));
}

class Links : public Test {
 protected:
  void link(const char* from, const char* to, float x) {
    graph.addLink(from, to, translationMatrix(x, 0, 0));
  }
  TargetLinkGraph::Poses from(const char* id, bool followReverse) {
    return graph.linkedPoses(id, Eigen::Matrix4f::Identity(), followReverse);
  }

  TargetLinkGraph graph;
};

TEST_F(Links, ChainInTheCoordinatesOfEachSource) {
  graph.addLink("A", "B", translationMatrix(1, 0, 0) * rotationMatrix(Axis::Z, 1.5707963F));
  link("B", "D", 2);
  // A at 10 puts B at 10 + 1 = 11. B is turned by 90 degrees, so the shift of 2 along its x runs
  // along y and D lies at (11, 2).
  EXPECT_THAT(graph.linkedPoses("A", translationMatrix(10, 0, 0), false),
              ElementsAre(At("A", 10), At("B", 11), At("D", 11, 2)));
  EXPECT_THAT(from("D", false), ElementsAre(At("D", 0)));
  EXPECT_THAT(from("D", true), ElementsAre(At("A", -2, 1), At("B", -2), At("D", 0)));
}

TEST_F(Links, TheFirstPathCountsAndADerivedLinkHidesNothing) {
  link("A", "A", 7);
  link("A", "B", 1);
  link("D", "B", 10);
  link("A", "D", 100);
  EXPECT_THAT(from("A", false), ElementsAre(At("A", 0), At("B", 1), At("D", 100)));
  // By way of B, D lies at 1 - 10 = -9, and that path wins over A's own link of 100.
  EXPECT_THAT(from("A", true), ElementsAre(At("A", 0), At("B", 1), At("D", -9)));
}

TEST_F(Links, ANewTransformRefreshesADerivedWayBackButNotAGivenOne) {
  link("A", "B", 1);
  link("A", "B", 2);
  EXPECT_THAT(from("B", true), Contains(At("A", -2)));
  link("B", "A", 5);
  // B's way back was given as 5 by now, so this must not turn it into -3.
  link("A", "B", 3);
  EXPECT_THAT(from("B", false), Contains(At("A", 5)));
}

TEST_F(Links, GoWithEitherOfTheirTargets) {
  link("A", "B", 1);
  link("B", "D", 1);
  link("D", "E", 1);
  graph.removeLinks("unknown");
  // B ends one link and begins another. Both go, which parts A from D and E.
  graph.removeLinks("B");
  EXPECT_THAT(graph.linkedTargets("A", true), ElementsAre("A"));
  EXPECT_THAT(graph.linkedTargets("E", true), ElementsAre("D", "E"));
  graph.clear();
  EXPECT_THAT(graph.linkedTargets("E", true), ElementsAre("E"));
}

}  // namespace
}  // namespace core::tracking
