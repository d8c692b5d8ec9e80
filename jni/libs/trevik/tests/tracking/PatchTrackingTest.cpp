#include <gmock/gmock.h>

#include <cmath>

#include "trevik/tracking/HomographyFit.h"
#include "trevik/tracking/TargetDetector.h"

// The limits of patch tracking, on frames whose corners and patches are made by hand.
namespace zembrit::tracking {
namespace {

using namespace testing;

/// Differs from a black patch by `difference`: the first bytes carry the remainder.
Patch patchDifferingBy(int difference) {
  Patch patch;
  const int share = difference / static_cast<int>(patch.size());
  const int remainder = difference % static_cast<int>(patch.size());
  for (int i = 0; i < std::ssize(patch); ++i) {
    patch[i] = static_cast<unsigned char>(share + (i < remainder ? 1 : 0));
  }
  return patch;
}

PatchFrame frameOf(const std::vector<Point>& positions, const std::vector<Patch>& patches) {
  PatchFrame frame;
  for (const Point& p : positions) frame.corners.push_back({p.x(), p.y(), -1, 0});
  frame.patches = patches;
  return frame;
}

const Quad kRegion{{0, 100, 0, 100}, {0, 0, 100, 100}};
const Polygon kOutline{{10, 10}, {90, 10}, {90, 90}, {10, 90}};

TEST(PatchMatching, AcceptsPatchesThatDifferByLessThan800) {
  const PatchFrame current = frameOf({{50, 50}}, {Patch{}});
  for (const int difference : {0, 799, 800, 801, 2000}) {
    ASSERT_EQ(patchDifference(Patch{}, patchDifferingBy(difference)), difference);
    Matches matches;
    matchPatches(current, frameOf({{50, 50}}, {patchDifferingBy(difference)}), kRegion, kOutline,
                 matches);
    if (difference < 800) {
      EXPECT_THAT(matches, ElementsAre(FieldsAre(0, 0, difference))) << difference;
    } else {
      EXPECT_THAT(matches, IsEmpty()) << difference;
    }
  }
}

TEST(PatchMatching, KeepsTheNearerOfEquallySimilarNeighbours) {
  // Stored corner 1 is one pixel away, corner 0 two; both differ by 10.
  const PatchFrame current = frameOf({{50, 50}}, {Patch{}});
  const PatchFrame stored =
      frameOf({{52, 50}, {51, 50}}, {patchDifferingBy(10), patchDifferingBy(10)});
  Matches matches;
  matchPatches(current, stored, kRegion, kOutline, matches);
  EXPECT_THAT(matches, ElementsAre(FieldsAre(0, 1, 10)));
}

TEST(PatchMatching, ComparesTheThreeNearestStoredCornersOnly) {
  // Stored corner k lies k + 1 pixels away. The third is the most similar of the nearest three,
  // and the fourth would be better still.
  const PatchFrame current = frameOf({{50, 50}}, {Patch{}});
  const PatchFrame stored =
      frameOf({{51, 50}, {50, 52}, {47, 50}, {50, 46}},
              {patchDifferingBy(500), patchDifferingBy(400), patchDifferingBy(10), Patch{}});
  Matches matches;
  matchPatches(current, stored, kRegion, kOutline, matches);
  EXPECT_THAT(matches, ElementsAre(FieldsAre(0, 2, 10)));
}

/// Five corners of which no three lie on a line, and the same shifted by `shift` pixels along x.
struct ShiftedFrames {
  explicit ShiftedFrames(float shift) {
    const std::vector<Point> positions{{100, 100}, {200, 110}, {150, 200}, {90, 180}, {210, 190}};
    std::vector<Point> shifted;
    for (const Point& p : positions) shifted.emplace_back(p.x() + shift, p.y());
    current = frameOf(positions, std::vector<Patch>(positions.size()));
    stored = frameOf(shifted, std::vector<Patch>(positions.size()));
  }
  PatchFrame current;
  PatchFrame stored;
};

TEST(PatchStep, NeedsFivePairsAndANormOfAtMost250) {
  // A shift t along x has the norm sqrt(3 + t^2).
  const auto shiftForNorm = [](float norm) { return std::sqrt(norm * norm - 3); };
  struct Case {
    std::size_t pairs;
    float shift;
    bool accepted;
  };
  for (const Case& c : {Case{4, 10, false}, Case{5, 10, true}, Case{5, shiftForNorm(249.5F), true},
                        Case{5, shiftForNorm(250.5F), false}}) {
    SCOPED_TRACE(::testing::Message() << c.pairs << " pairs, shift " << c.shift);
    core::tracking::TargetLinkGraph links;
    TargetDetector detector{&links};
    const ShiftedFrames frames(c.shift);
    Matches matches;
    for (int i = 0; i < static_cast<int>(c.pairs); ++i) matches.push_back({i, i, 0});
    Eigen::Matrix3f step = Eigen::Matrix3f::Zero();
    InlierList inliers;

    EXPECT_EQ(detector.estimatePatchStep(matches, frames.current, frames.stored, step, inliers),
              c.accepted);
    if (c.pairs < 5) {
      EXPECT_THAT(inliers, IsEmpty()) << "too few pairs are not estimated";
      continue;
    }
    EXPECT_THAT(inliers, SizeIs(5)) << "an oversized step keeps its inliers";
    EXPECT_NEAR(step(0, 2), c.shift, 0.01F);
    EXPECT_NEAR(step.norm(), std::sqrt(3 + c.shift * c.shift), 0.01F);
  }
}

TEST(PatchStep, ANormOfExactly250IsPlausible) {
  Eigen::Matrix3f step = Eigen::Matrix3f::Zero();
  step(0, 0) = 150;
  step(1, 1) = 200;  // 150^2 + 200^2 = 250^2
  EXPECT_TRUE(isPlausibleStep(step, 250));
  step(1, 1) = 200.01F;
  EXPECT_FALSE(isPlausibleStep(step, 250));
}

}  // namespace
}  // namespace zembrit::tracking
