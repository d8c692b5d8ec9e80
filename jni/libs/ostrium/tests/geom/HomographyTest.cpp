#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <type_traits>
#include <vector>

#include "ostrium/geom/Homography.h"
#include "ostrium/geom/HomographySolvers.h"
#include "testkit/Matchers.h"

namespace zembrit::estim::homogr {
namespace {

using enum SolverType;
using testkit::MatrixNear;

template <typename T>
class HomographyTest : public testing::Test {
 protected:
  const Eigen::Matrix3<T> truth =
      Eigen::Matrix3d{{1.2, 0.1, 5}, {-0.05, 0.9, 10}, {0.001, 0.0005, 1}}.cast<T>();
  const FourPoints<T> from = FourPoints<double>{{10, 300, 280, 20}, {20, 40, 220, 200}}.cast<T>();
  const FourPoints<T> to = FourPoints<double>{
      {18.6275, 279.545, 261.151, 43.75},
      {26.9608, 23.4848, 139.568,
       168.75}}.cast<T>();

  void expectTruth(const Eigen::Matrix3<T>& H) const {
    EXPECT_THAT(H.cwiseQuotient(truth).eval(), MatrixNear(Eigen::Matrix3<T>::Ones(), T(1e-3)));
    EXPECT_EQ(H(2, 2), 1);
  }
};
using Scalars = testing::Types<float, double>;
TYPED_TEST_SUITE(HomographyTest, Scalars);

TYPED_TEST(HomographyTest, EverySolverRecoversFourPoints) {
  for (const SolverType solver : {SmallestEigenvector, SVD, ClosedForm}) {
    Eigen::Matrix3<TypeParam> H;
    computeHomography4Point(this->from, this->to, H, solver);
    this->expectTruth(H);
  }
}

TYPED_TEST(HomographyTest, LeastSquaresAveragesNoiseOut) {
  // Each point comes twice, displaced in opposite directions.
  PointSet<TypeParam> from(2, 8), to(2, 8);
  from << this->from, this->from;
  to << this->to.array() + TypeParam(0.1), this->to.array() - TypeParam(0.1);
  for (const SolverType solver : {SmallestEigenvector, SVD}) {
    Eigen::Matrix3<TypeParam> H;
    computeHomographyNormalized(from, to, H, solver);
    this->expectTruth(H);
  }
}

TYPED_TEST(HomographyTest, DegenerateSetsGiveEightNaNs) {
  using Points = PointSet<TypeParam>;
  Points notFinite = this->from;
  notFinite(0, 0) = NAN;
  for (const Points& points : {Points(2, 0), Points(Points::Ones(2, 4)), notFinite}) {
    for (const SolverType solver : {SmallestEigenvector, SVD}) {
      Eigen::Matrix3<TypeParam> H;
      computeHomographyNormalized(points, points, H, solver);
      EXPECT_EQ(H.array().isNaN().count(), 8);
      EXPECT_EQ(H(2, 2), 1);
    }
  }
}

// The four-point road solves on matrices of fixed size, the N-point road on dynamic ones, and they
// give the same bits. Only the SVD of a system of rank 2 exactly, which small integer quads make,
// may part in the last bits. The quad below does so in double on x86-64 (by 6e-16 of the largest
// element) and in float on 32-bit ARM (by 3e-7), and in neither on 64-bit ARM.
TYPED_TEST(HomographyTest, FourPointsGiveTheBitsOfTheNPointRoadBarTheSVDOfRankTwo) {
  using T = TypeParam;
  constexpr int kRandomQuads = 5000;
  constexpr T kReach = 500;  // of a coordinate from 0
  const double rankTwoSVDRelativeError = std::is_same_v<T, float> ? 1e-5 : 1e-12;
  struct Case {
    FourPoints<T> from, to;
    bool rankTwo = false;
  };
  std::vector<Case> cases{{.from = FourPoints<T>{{-2, -1, 3, -1}, {3, 2, -3, 1}},
                           .to = FourPoints<T>{{0, 256, 0, 256}, {0, 0, 256, 256}},
                           .rankTwo = true}};
  std::mt19937 rng(7);
  std::uniform_real_distribution<T> coordinate(-kReach, kReach);
  const auto randomQuad = [&] {
    return FourPoints<T>::NullaryExpr([&] { return coordinate(rng); });
  };
  for (int quad = 0; quad < kRandomQuads; ++quad) cases.push_back({randomQuad(), randomQuad()});

  for (std::size_t quad = 0; quad < cases.size(); ++quad) {
    const Case& c = cases[quad];
    for (const SolverType solver : {SmallestEigenvector, SVD}) {
      Eigen::Matrix3<T> fixed, dynamic;
      computeHomography4Point(c.from, c.to, fixed, solver);
      computeHomographyNormalized(PointSet<T>(c.from), PointSet<T>(c.to), dynamic, solver);
      const auto where = testing::Message()
                         << "quad " << quad << ", solver " << static_cast<int>(solver) << "\n"
                         << fixed << "\n\n"
                         << dynamic;
      if (c.rankTwo && solver == SVD) {
        const double largest = dynamic.cwiseAbs().maxCoeff();
        ASSERT_LE((fixed - dynamic).cwiseAbs().maxCoeff(), rankTwoSVDRelativeError * largest)
            << where;
      } else {
        ASSERT_EQ(std::memcmp(fixed.data(), dynamic.data(), sizeof fixed), 0) << where;
      }
    }
  }
}

TEST(Homography, ClosedFormDoesNotPivot) {
  const FourPoints<float> square{{0, 1, 0, 1}, {0, 0, 1, 1}};
  Eigen::Matrix3f H;
  computeHomography4Point(square, square, H, ClosedForm);
  EXPECT_FALSE(H.allFinite());
  computeHomography4Point(square, square, H, SVD);
  EXPECT_THAT(H, MatrixNear(Eigen::Matrix3f::Identity(), 1e-5f));
}

TEST(Homography, AffineIgnoresTheFourthPoint) {
  Eigen::Matrix3f H;
  computeAffine3Point(FourPoints<float>{{0, 1, 0, 9}, {0, 0, 1, 9}},
                      FourPoints<float>{{5, 7, 4, 0}, {6, 6, 9, 0}}, H);
  EXPECT_THAT(H, MatrixNear(Eigen::Matrix3f{{2, -1, 5}, {0, 3, 6}, {0, 0, 1}}, 1e-6f));
}

TEST(Homography, NormalisedPointsLieAtAMeanDistanceOfRootHalf) {
  Eigen::Vector2f centroid;
  float scale = 0;
  const PointSet<float> points = normalizePoints(PointSet<float>{{0, 2}, {0, 0}}, centroid, scale);
  EXPECT_EQ(centroid, Eigen::Vector2f(1, 0));
  EXPECT_FLOAT_EQ(scale, 1.4142135f);
  EXPECT_FLOAT_EQ(points(0, 1), 0.70710678f);
}

}  // namespace
}  // namespace zembrit::estim::homogr
