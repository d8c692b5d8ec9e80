/*
 * Tests robust homography estimation from the outside in. First come whole PROSAC and RANSAC runs
 * with one and several workers, then the steps of a single hypothesis: choosing four matches,
 * computing a model from them and scoring it against all matches. The step tests call these
 * functions directly, with auxiliary data set up for one worker, and mostly start from a square
 * mapped onto itself that each case spoils in one respect. Points are stored per match, while the
 * index pairs say which query and reference items a match joins.
 */
#include <gmock/gmock.h>

#include "ostrium/thread/ThreadPool.h"
#include "testkit/Matchers.h"
#include "testkit/SyntheticMatches.h"
#include "trevik/estim/homogr/Hypotheses.h"
#include "trevik/estim/homogr/RobustHomography.h"

namespace zembrit::estim::homogr {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::Pair;
using testkit::syntheticMatches;

// Four corners of a square that maps onto itself.
Correspondences square() {
  Correspondences data(4, 4, 4);
  data.queryPoints = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
  data.referencePoints = data.queryPoints;
  data.indexPairs = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  return data;
}

TEST(RobustHomography, FindsTheInliersOnAnyNumberOfWorkers) {
  const Correspondences data = syntheticMatches(300, 120);
  thread::ThreadPool pool(3, "test");
  for (const int workers : {1, 4}) {
    for (const bool progressive : {true, false}) {
      std::mt19937 rng;
      Eigen::Matrix3f H;
      InlierList inliers;
      std::array<int, 4> sample{};
      const int hypotheses =
          progressive ? computeHomographyPROSAC(data, 200, 0.05f, 0.05f, 2, false, rng, H, inliers,
                                                workers, &pool, sample.data())
                      : computeHomographyRANSAC(data, 2000, 2, false, rng, H, inliers, workers,
                                                &pool, sample.data());
      EXPECT_LE(hypotheses, progressive ? 200 : 2000);
      EXPECT_EQ(inliers.size(), 120u);
      // The true inliers are the first 120 matches, so a sample made only of them has all indices
      // below 120.
      EXPECT_THAT(sample, Each(testing::Lt(120)));
      EXPECT_THAT(H, testkit::MatrixNear(testkit::syntheticHomography(), 0.05f));

      std::mt19937 expected;
      // The caller's generator advances by one number per worker, however many hypotheses are
      // tried. Later draws from it therefore do not depend on how long the search took.
      expected.discard(workers);
      EXPECT_EQ(rng, expected);
    }
  }
}

TEST(RobustHomography, FewerThanFourCorrespondencesFindNothing) {
  std::mt19937 rng;
  Eigen::Matrix3f H = Eigen::Matrix3f::Zero();
  InlierList inliers;
  std::array<int, 4> sample{};
  const Correspondences data = syntheticMatches(3, 3);
  EXPECT_EQ(computeHomographyPROSAC(data, 200, 0.05f, 0.05f, 2, true, rng, H, inliers, 1, nullptr,
                                    sample.data()),
            0);
  // With too few matches the matrix and the inlier list stay as the caller passed them, but the
  // sample is overwritten with -1.
  EXPECT_TRUE(H.isZero() && inliers.empty());
  EXPECT_THAT(sample, Each(-1));
  EXPECT_THAT([&] { ChooseDataSubset(data, 3, sample.data(), 0, rng, nullptr); },
              testkit::FailsWith("OSTRIUM_FORCED_ASSERT"));
}

TEST(ChooseDataSubset, EachTestRejectsTheLastCorner) {
  struct Case {
    const char* name;
    void (*spoil)(Correspondences&);
    int Statistics::*counter;
    int count;
  };
  // The first three corners are fixed and only corner 3 is left to draw. A test made on each draw
  // counts 10 rejections before the choice is given up; what happens once per subset counts 1.
  const Case cases[] = {
      {"sound", [](auto&) {}, &Statistics::subsetsAccepted, 1},
      {"turned", [](auto& d) { d.queryPoints[3].z() = 1.6f; }, &Statistics::rejectedRotation, 10},
      {"upside down, on both sides of the half turn",
       [](auto& d) {
         // The third component is an angle in radians. Three matches turn by 3.1 one way and the
         // fourth by 3.1 the other way, a difference of 6.2. That is only 0.08 short of a full
         // turn, so the rotations agree.
         for (int k = 0; k < 3; ++k) d.queryPoints[k].z() = 3.1f;
         d.referencePoints[3].z() = 3.1f;
       },
       &Statistics::subsetsAccepted, 1},
      {"shared", [](auto& d) { d.indexPairs[3].reference = 1; }, &Statistics::rejectedSharedFeature,
       10},
      {"area 195",
       [](auto& d) {
         // With corners 0 and 2 this point spans a triangle of 0.5 * (100 * 53.9 - 100 * 50) =
         // 195.
         d.queryPoints[3] = {50, 53.9f, 0};
       },
       &Statistics::rejectedSmallTriangle, 10},
      {"collinear",
       [](auto& d) {
         // On the diagonal between corners 0 and 2, so that triangle has no area on the reference
         // side although the query side is sound.
         d.referencePoints[3] = {33.3f, 33.3f, 0};
       },
       &Statistics::subsetFailures, 1},
      {"mirrored",
       [](auto& d) {
         // This lies across the diagonal from the query's (0, 100). The triangle with corners 0
         // and 2 is large enough, but runs round the other way.
         d.referencePoints[3] = {70, 30, 0};
       },
       &Statistics::rejectedOrientation, 1},
  };
  for (const Case& c : cases) {
    Correspondences data = square();
    c.spoil(data);
    std::mt19937 rng;
    Statistics statistics;
    std::array sample{0, 1, 2, -1};
    const bool accepted = ChooseDataSubset(data, 4, sample.data(), 3, rng, &statistics);
    EXPECT_EQ(accepted, c.counter == &Statistics::subsetsAccepted) << c.name;
    EXPECT_EQ(statistics.*c.counter, c.count) << c.name;
  }
}

TEST(ComputeModel, TheAffineModelFollowsTheFirstThreePairsAndRefusesALine) {
  // The first three pairs follow x' = 2x + y + 10, y' = 3y + 20, which puts (0, 100) at
  // (110, 320); the fourth pair says otherwise.
  Correspondences data = square();
  data.referencePoints = {{10, 20, 0}, {210, 20, 0}, {310, 320, 0}, {150, 400, 0}};
  const auto compute = [&](bool useAffineModel, Eigen::Matrix3f& model) {
    std::mt19937 rng;
    Private::AuxiliaryData aux;
    // Must come before computeModel, which works in the storage of its worker, here worker 0 of
    // one.
    Private::setupAuxiliaryData(rng, data, 1, aux);
    const std::array sample{0, 1, 2, 3};
    return Private::computeModel(useAffineModel, data, sample.data(), model, 0, aux);
  };
  Eigen::Matrix3f model;
  ASSERT_TRUE(compute(true, model));
  const Eigen::Matrix3f affine{{2, 1, 10}, {0, 3, 20}, {0, 0, 1}};
  EXPECT_THAT(model, testkit::MatrixNear(affine, 1e-4f));
  ASSERT_TRUE(compute(false, model));
  const Eigen::Vector3f fourth = model * Eigen::Vector3f(0, 100, 1);
  EXPECT_THAT((fourth.head<2>() / fourth.z()).eval(),
              testkit::MatrixNear(Eigen::Vector2f(150, 400), 0.01f))
      << "the projective model takes all four";

  data.queryPoints[2] = {50, 0, 0};  // On the line through the first two.
  EXPECT_FALSE(compute(true, model));
}

class ScoreModel : public testing::Test {
 protected:
  bool score(const Correspondences& data, const Eigen::Matrix3f& model, float bestRatio) {
    std::mt19937 rng;
    Private::AuxiliaryData aux;
    Private::setupAuxiliaryData(rng, data, 1, aux);
    aux.inlierRatio = bestRatio;
    int count = 0;
    const bool scored = Private::scoreModel(2, data, model, flags, inliers, count, 0, aux);
    // Scoring may leave the list longer than the number of inliers; only the first `count` entries
    // are valid.
    inliers.resize(count);
    return scored;
  }

  std::vector<int> flags;
  InlierList inliers;
};

TEST_F(ScoreModel, AdmitsBelowHalfTheSquaredThresholdOncePerReferenceItem) {
  Correspondences data = square();
  data.referencePoints[0] += Eigen::Vector3f(1, 1, 0);
  data.referencePoints[1].x() += 1;
  // The bound is half of 2 squared, and it is strict. Match 0 has the squared error 2 and fails,
  // so reference item 0 stays free for match 1 with error 1. Match 2 fits perfectly but finds the
  // item taken. Match 3 repeats query item 1, which is allowed.
  data.indexPairs = {{0, 0}, {1, 0}, {2, 0}, {1, 3}};
  ASSERT_TRUE(score(data, Eigen::Matrix3f::Identity(), 1));
  EXPECT_THAT(flags, ElementsAre(0, 1, 0, 1));
  EXPECT_THAT(inliers, ElementsAre(Pair(1, 1.0f), Pair(3, 0.0f)));
}

TEST_F(ScoreModel, DropsAModelThatStartsBadly) {
  const Correspondences data = syntheticMatches(60, 5);  // Half of the first sixth.
  // Of the first ten matches five fit, a share of 0.5. It may fall somewhat short of the best
  // ratio so far: 0.55 is tolerated, 0.56 is not, which puts the factor between 0.893 and 0.909. A
  // true result does not mean a better model, as only 5 of 60 fit here.
  EXPECT_TRUE(score(data, testkit::syntheticHomography(), 0.55f));
  EXPECT_FALSE(score(data, testkit::syntheticHomography(), 0.56f));
}

}  // namespace
}  // namespace zembrit::estim::homogr
