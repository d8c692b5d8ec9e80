/*
 * Tests the two steps that polish a homography once its inliers are roughly known: repeated
 * refitting, which also gathers inliers anew, and Levenberg-Marquardt refinement over a fixed
 * inlier list. Synthetic matches, whose true inliers come first, let the tests predict which
 * indices survive and how far the frame's corners may stray. The typed tests run in float and in
 * double. The last two check the error functor by itself, its residual by a hand-computed value
 * and its derivatives numerically.
 */
#include <gmock/gmock.h>

#include "testkit/Matchers.h"
#include "testkit/SyntheticMatches.h"
#include "trevik/estim/homogr/HomographyErrorFunctor.h"
#include "trevik/estim/homogr/Reestimation.h"
#include "trevik/estim/homogr/Refinement.h"

namespace zembrit::estim::homogr {
namespace {

using testkit::MatrixNear;
using testkit::syntheticHomography;
using testkit::syntheticMatches;

// The error -1 is one that no squared distance can have. A list that comes back with it was passed
// through, not computed anew.
InlierList firstOnes(int count) {
  InlierList inliers;
  for (int k = 0; k < count; ++k) inliers.emplace_back(k, -1.0f);
  return inliers;
}

template <typename T>
class Polishing : public testing::Test {
 protected:
  // The farthest that H puts a corner of the frame from where it belongs.
  static double cornerError(const Eigen::Matrix3<T>& H) {
    const Eigen::Matrix<double, 3, 4> corners{{0, 640, 0, 640}, {0, 0, 480, 480}, {1, 1, 1, 1}};
    const auto project = [&](const Eigen::Matrix3d& map) {
      const Eigen::Array<double, 3, 4> mapped = map * corners;
      // Dividing by the third row removes the scale of the matrix, so multiples of one homography
      // compare equal. The eval() is needed because the expression would otherwise refer to a
      // local that is gone after the return.
      return (mapped.rowwise() / mapped.row(2)).eval();
    };
    return (project(H.template cast<double>()) - project(syntheticHomography().cast<double>()))
        .abs()
        .maxCoeff();
  }

  const Eigen::Matrix3<T> identity = Eigen::Matrix3<T>::Identity();
};
using Scalars = testing::Types<float, double>;
TYPED_TEST_SUITE(Polishing, Scalars);

TYPED_TEST(Polishing, ReestimationGrowsASeedToAllInliers) {
  Correspondences data = syntheticMatches(150, 100, 0.5f);
  // Match 99 still fits, but match 3 has already taken its reference item. Each reference item
  // counts once, so 99 inliers remain and the last is match 98.
  data.indexPairs[99].reference = 3;
  data.referencePoints[50] = syntheticMatches(150, 100).referencePoints[50];
  // Three pixels off gives a squared error of about 9, below the squared threshold of 16. The
  // stored error is thus the square, with some slack for the refit on noisy matches.
  data.referencePoints[50].x() += 3;
  Eigen::Matrix3<TypeParam> H;
  InlierList inliers;
  reestimateHomographyOnInliers(data, this->identity, firstOnes(6), 4, H, inliers, 4);
  ASSERT_EQ(inliers.size(), 99u);
  EXPECT_EQ(inliers.back().first, 98);
  EXPECT_NEAR(inliers[50].second, 9, 1);
  EXPECT_LT(this->cornerError(H), 0.5);
}

TYPED_TEST(Polishing, ReestimationKeepsItsInputWhenItCannotDoBetter) {
  const Correspondences data = syntheticMatches(20, 10);
  const auto expectUnchanged = [&](const InlierList& start, int iterations) {
    Eigen::Matrix3<TypeParam> H;
    InlierList inliers;
    reestimateHomographyOnInliers(data, this->identity, start, 2, H, inliers, iterations);
    EXPECT_EQ(H, this->identity);
    EXPECT_EQ(inliers, start);
  };
  expectUnchanged(firstOnes(10), 0);
  expectUnchanged(firstOnes(20), 4);  // The refit would lose inliers.
  expectUnchanged(firstOnes(1), 4);   // The refit is not finite.

  Eigen::Matrix3<TypeParam> H = 7 * this->identity;
  InlierList inliers = firstOnes(2);
  // An empty start list leaves both outputs untouched, whereas the cases above copy the input to
  // them. The factor 7 tells the two apart.
  reestimateHomographyOnInliers(data, this->identity, {}, 2, H, inliers, 4);
  EXPECT_EQ(H, 7 * this->identity);
  EXPECT_EQ(inliers, firstOnes(2));
}

TYPED_TEST(Polishing, ReestimationAdmitsAnErrorOfExactlyTheSquaredThreshold) {
  // Eight points placed symmetrically about the origin map onto themselves, so that the refit
  // takes the origin exactly to the origin. Two more query points at the origin are matched 2
  // pixels away, and one float step further.
  const std::vector<Eigen::Vector2f> symmetric{{-10, -10}, {10, -10}, {10, 10}, {-10, 10},
                                               {-20, 0},   {20, 0},   {0, -20}, {0, 20}};
  Correspondences data(10, 10, 10);
  for (int k = 0; k < 10; ++k) {
    const Eigen::Vector2f query = k < 8 ? symmetric[k] : Eigen::Vector2f::Zero();
    data.queryPoints[k] << query, 0;
    data.referencePoints[k] = data.queryPoints[k];
    data.indexPairs[k] = {k, k};
  }
  data.referencePoints[8].x() = 2;
  // The square of this distance is about 4 + 2^-20, which a float can still tell from 4.
  data.referencePoints[9].y() = std::nextafter(2.0f, 3.0f);

  Eigen::Matrix3<TypeParam> H;
  InlierList inliers;
  // A single iteration, because a second refit would include match 8 and could move the origin.
  reestimateHomographyOnInliers(data, this->identity, firstOnes(8), 2, H, inliers, 1);
  ASSERT_EQ(inliers.size(), 9u);
  EXPECT_EQ(inliers.back(), std::pair(8, 4.0f));
}

TYPED_TEST(Polishing, LevenbergMarquardtNeedsNineInliers) {
  const Correspondences data = syntheticMatches(60, 60, 0.2f);
  Eigen::Matrix3<TypeParam> start = syntheticHomography().cast<TypeParam>();
  start(0, 2) += 4;
  const Eigen::Matrix3<TypeParam> doubled = 2 * start;
  EXPECT_LT(this->cornerError(refineHomographyLM(data, doubled, firstOnes(60))), 0.3);
  // Each match gives one residual and the matrix has nine entries, so eight matches are too few to
  // refine. The start then comes back merely rescaled: the doubled matrix is halved again, which
  // is exact in floating point.
  EXPECT_EQ(refineHomographyLM(data, doubled, firstOnes(8)), start);
}

TEST(HomographyErrorFunctor, ResidualIsTheSampsonError) {
  Correspondences data(1, 1, 1);
  data.queryPoints[0] = {10, 20, 0};
  data.referencePoints[0] = {13, 24, 0};
  const InlierList inliers = firstOnes(1);
  Eigen::VectorXf residuals;
  HomographyErrorFunctor<float>(data, inliers)(Eigen::Matrix3f::Identity().reshaped(), residuals);
  // The offset (3, 4) has the squared length 25. Under the identity the error is shared equally
  // between both points, which halves it to 12.5.
  EXPECT_FLOAT_EQ(residuals[0], 12.5f);
}

TEST(HomographyErrorFunctor, JacobianMatchesCentralDifferences) {
  const Correspondences data = syntheticMatches(10, 10, 20);
  const InlierList inliers = firstOnes(10);
  const HomographyErrorFunctor<double> functor(data, inliers);
  // The functor takes the nine entries row by row. The identity in the test above is its own
  // transpose, so the order does not matter there.
  const Eigen::VectorXd at = syntheticHomography().cast<double>().reshaped<Eigen::RowMajor>();
  Eigen::MatrixXd jacobian;
  functor.df(at, jacobian);
  for (int j = 0; j < 9; ++j) {
    const Eigen::VectorXd step = Eigen::VectorXd::Unit(9, j) * 1e-8;
    Eigen::VectorXd above, below;
    functor(at + step, above);
    functor(at - step, below);
    const Eigen::VectorXd slope = (above - below) / 2e-8;
    // The columns differ widely in size, since some entries are multiplied by pixel coordinates
    // and others are not. The tolerance is therefore relative to each column.
    EXPECT_THAT(jacobian.col(j).eval(), MatrixNear(slope, 1e-5 * slope.norm())) << j;
  }
}

}  // namespace
}  // namespace zembrit::estim::homogr
