#include <gmock/gmock.h>

#include <numbers>
#include <random>

#include "ostrium/geom/PlanarPose.h"
#include "ostrium/geom/PoseEstimation.h"
#include "ostrium/geom/PoseEstimationFunctors.h"
#include "ostrium/geom/TargetPose.h"
#include "testkit/Matchers.h"

namespace zembrit::geom {
namespace {

using testkit::MatrixNear;
using Corners = Eigen::Matrix<float, 2, 4>;

const CameraMatrix<float> kCamera{{-500, 0, 320, 0}, {0, 500, 240, 0}, {0, 0, 1, 0}};
const EulerPose kPose{0.3f, -0.2f, 0.5f, 10, -20, -500};
constexpr float kWidth = 200, kHeight = 150;

Eigen::Matrix3f homographyOf(const EulerPose& pose, int portrait = 1) {
  return homographyFromPose(pose.toMatrix(), kCamera, 320, 240, kWidth, kHeight, portrait);
}

float solve(const Eigen::Matrix3f& H, EulerPose& pose, int portrait = 1) {
  return estimatePoseFromHomography(H, kCamera, 320, 240, kWidth, kHeight, portrait, pose);
}

struct Pairs {
  explicit Pairs(const EulerPose& pose) {
    targetCornerCorrespondences(homographyOf(pose), kCamera, 320, 240, kWidth, kHeight, 1, image,
                                object);
  }
  void keep(std::size_t count) {
    object.resize(count);
    image.resize(count);
  }

  ObjectPoints object;
  ImagePoints image;
  CameraMatrix<double> camera = kCamera.cast<double>();
};

TEST(TargetPose, ProjectsCornersInBothOrientations) {
  const Corners upright{{212.658f, 386.552f, 282.491f, 456.206f},
                        {235.811f, 146.211f, 355.594f, 286.016f}};
  Corners turned;
  turned << upright.row(1).array() + 80, 560 - upright.row(0).array();
  EXPECT_THAT(projectTargetCorners(kPose.toMatrix(), kCamera, kWidth, kHeight, 1),
              MatrixNear(upright, 2e-3f));
  EXPECT_THAT(projectTargetCorners(kPose.toMatrix(), kCamera, kWidth, kHeight, 0),
              MatrixNear(turned, 2e-3f));
}

TEST(TargetPose, RecoversThePoseFromUnusableStarts) {
  for (const int portrait : {0, 1}) {
    for (EulerPose pose : {EulerPose(), EulerPose(0, 0, 60, 0, 0, -400),
                           EulerPose(0, 0, NAN, 0, 0, -400), EulerPose(0, 0, 0, 9e9f, 0, -0.01f)}) {
      EXPECT_LT(solve(homographyOf(kPose, portrait), pose, portrait), 1e-3f);
      EXPECT_THAT(pose.toMatrix(), MatrixNear(kPose.toMatrix(), 1e-3f));
      EXPECT_NEAR(pose.rz, kPose.rz, 1e-3f);
    }
    QuaternionPose pose;
    estimatePoseQuaternionFromHomography(homographyOf(kPose, portrait), kCamera, 320, 240, kWidth,
                                         kHeight, portrait, pose);
    EXPECT_THAT(pose.toMatrix(), MatrixNear(kPose.toMatrix(), 1e-2f));
  }
}

TEST(TargetPose, AWarmStartKeepsItsWinding) {
  constexpr float kTurn = 2 * std::numbers::pi_v<float>;
  EulerPose pose = kPose;
  pose.rz += kTurn + 0.1f;
  solve(homographyOf(kPose), pose);
  EXPECT_NEAR(pose.rz, kPose.rz + kTurn, 1e-3f);
}

TEST(TargetPose, ColdPosesAreRightAtEveryRoll) {
  std::mt19937 engine;
  const auto within = [&](float low, float high) {
    return std::uniform_real_distribution(low, high)(engine);
  };
  for (int degrees = -180; degrees < 180; ++degrees) {
    const float roll = static_cast<float>(degrees) * std::numbers::pi_v<float> / 180;
    const EulerPose truth{within(-0.55f, 0.55f), within(-0.55f, 0.55f), roll,
                          within(-60, 60),       within(-60, 60),       -kWidth * within(1.5f, 5)};
    EulerPose pose;
    solve(homographyOf(truth), pose);
    ASSERT_THAT(pose.toMatrix(), MatrixNear(truth.toMatrix(), 0.02f)) << degrees;
  }
}

TEST(TargetPose, ASingularHomographyHasNoFiniteResidual) {
  EulerPose pose;
  EXPECT_FALSE(std::isfinite(solve(Eigen::Matrix3f::Zero(), pose)));
}

TEST(PlanarPose, ThreePointsGiveTheFacingPoseOfATurnedObject) {
  const EulerPose truth{0, 0, -1.57f, 0, 0, -900};
  Pairs pairs(truth);
  pairs.keep(3);
  EulerPose pose;
  estimatePlanarPose(pairs.object, pairs.image, pairs.camera, 2000, pose);
  EXPECT_THAT(pose.toMatrix(), MatrixNear(truth.toMatrix(), 0.2f));
  EXPECT_NEAR(pose.rz, truth.rz, 0.01f);
}

TEST(PoseEstimation, RefusesTooFewAndUnevenPairs) {
  Pairs pairs(kPose);
  pairs.keep(2);
  EulerPose pose = kPose;
  PoseEstimationStatistics statistics;
  const int status = estimatePoseEuler(pairs.object, pairs.image, pairs.camera, pose, &statistics);
  EXPECT_EQ(levenbergMarquardtStatusToString(status), "ImproperInputParameters");
  EXPECT_EQ(pose, kPose);
  EXPECT_THAT(statistics, testing::FieldsAre(0, 0, 0, 0, 0));

  pairs.image.pop_back();
  EXPECT_THAT([&] { estimatePoseEuler(pairs.object, pairs.image, pairs.camera, pose); },
              testkit::FailsWith("OSTRIUM_FORCED_ASSERT"));
  EXPECT_EQ(levenbergMarquardtStatusToString(9), "UserAsked");
  EXPECT_EQ(levenbergMarquardtStatusToString(10) + levenbergMarquardtStatusToString(-3), "");
}

TEST(PoseEstimation, JacobianMatchesCentralDifferences) {
  Pairs pairs(kPose);
  pairs.object[1].z() = 40;
  const EulerPoseFunctor functor(pairs.object, pairs.image, pairs.camera);
  const Eigen::VectorXd at{{0.4, -0.7, 2.0, 30, 10, -400}};
  Eigen::MatrixXd jacobian;
  functor.df(at, jacobian);
  for (int j = 0; j < 6; ++j) {
    const Eigen::VectorXd step = Eigen::VectorXd::Unit(6, j) * 1e-6;
    Eigen::VectorXd above, below;
    functor(at + step, above);
    functor(at - step, below);
    EXPECT_THAT(jacobian.col(j).eval(), MatrixNear(((above - below) / 2e-6).eval(), 1e-5)) << j;
  }
}

}  // namespace
}  // namespace zembrit::geom
