/*
 * Holds the tree's answers against a full scan: the squared distances to all corners are computed
 * and sorted, and the smallest of them must equal what the tree finds, for lists from empty to 700
 * corners. A second test covers a request for no neighbour and the check on the dimension.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <random>

#include "testkit/Matchers.h"
#include "trevik/corner/ApproximateNearestNeighbor.h"

namespace zembrit::corner {
namespace {

constexpr std::size_t kWanted = 3;

TEST(NearestCorners, EqualsBruteForceOnListsOfAnyLength) {
  std::mt19937 random(7);
  // On a coarse grid, so that there are duplicates and ties.
  const auto randomCorner = [&] { return Corner{random() % 80 * 0.5F, random() % 60 * 0.5F}; };
  for (const std::size_t count : {0, 1, 2, 3, 4, 700}) {
    std::vector<Corner> corners(count);
    std::ranges::generate(corners, randomCorner);
    const ApproximateNearestNeighbor tree(corners);

    for (int trial = 0; trial < 100; ++trial) {
      const Corner query = randomCorner();
      std::vector<float> distances;
      for (const Corner& c : corners) {
        distances.push_back((c.x - query.x) * (c.x - query.x) + (c.y - query.y) * (c.y - query.y));
      }
      std::vector<float> ascending = distances;
      std::ranges::sort(ascending);

      std::uint32_t indices[kWanted];
      float found[kWanted];
      ASSERT_EQ(tree.findNearest(query.x, query.y, kWanted, indices, found),
                std::min(kWanted, count));
      for (std::size_t i = 0; i < std::min(kWanted, count); ++i) {
        // Floats may be compared exactly here: coordinates are multiples of 0.5, so squared
        // distances are multiples of 0.25 below 2431.
        ASSERT_EQ(found[i], ascending[i]);
        // With ties the tree may name another corner than a scan would, so an index is judged by
        // the distance it leads to.
        ASSERT_EQ(distances.at(indices[i]), ascending[i]);
      }
    }
  }
}

TEST(NearestCorners, WritesNothingWhenNoneIsWantedAndKnowsTwoDimensions) {
  const std::vector<Corner> corners{{1, 2}};
  const ApproximateNearestNeighbor tree(corners);
  EXPECT_EQ(tree.findNearest(0, 0, 0, nullptr, nullptr), 0U);
  EXPECT_THAT([&] { tree.kdtree_get_pt(0, 2); }, testkit::FailsWith("OSTRIUM_FORCED_ASSERT"));
}

}  // namespace
}  // namespace zembrit::corner
