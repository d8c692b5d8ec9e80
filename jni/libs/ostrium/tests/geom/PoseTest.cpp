/*
 * Checks the pose types against matrices composed by Eigen and against angles worked out by hand.
 * A pose is turned into a 4 x 4 matrix and often back again, so a wrong sign or order of factors
 * shows up as a different number. valuesOf() and aboutZ() bring the two sides into a form that
 * MatrixNear can compare.
 */
#include <Eigen/Geometry>
#include <gmock/gmock.h>

#include "ostrium/geom/AxisAnglePose.h"
#include "ostrium/geom/EulerPose.h"
#include "ostrium/geom/QuaternionPose.h"
#include "ostrium/geom/Transform.h"
#include "testkit/Matchers.h"

namespace zembrit::geom {
namespace {

using Eigen::AngleAxisf;
using Eigen::Vector3f;
using testkit::MatrixNear;

constexpr float kQuarterTurn = 1.5707964f;

Eigen::Vector<float, 6> valuesOf(const EulerPose& pose) {
  return {pose.rx, pose.ry, pose.rz, pose.tx, pose.ty, pose.tz};
}

Eigen::Matrix4f aboutZ(float angle, float tx = 0) {
  return (Eigen::Translation3f(tx, 0, 0) * AngleAxisf(angle, Vector3f::UnitZ())).matrix();
}

TEST(EulerPose, TurnsAboutZFirstAndTranslatesLast) {
  const Eigen::Isometry3f expected =
      Eigen::Translation3f(1, 2, 3) * AngleAxisf(0.1f, Vector3f::UnitX()) *
      AngleAxisf(0.2f, Vector3f::UnitY()) * AngleAxisf(0.3f, Vector3f::UnitZ());
  EXPECT_THAT(EulerPose(0.1f, 0.2f, 0.3f, 1, 2, 3).toMatrix(),
              MatrixNear(expected.matrix(), 1e-6f));
  EXPECT_THAT(axisRotation(Axis::Y, 0.2f),
              MatrixNear(AngleAxisf(0.2f, Vector3f::UnitY()).matrix(), 1e-6f));
}

// At a quarter turn about Y the X and Z turns share one axis, so the matrix fixes just their sum,
// 0.3 + 0.2 = 0.5, or at minus a quarter turn their difference, 0.2 - 0.3 = -0.1. The conversion
// then sets rx to 0 and gives rz the whole amount.
TEST(EulerPose, ComesBackFromItsMatrixAlsoInGimbalLock) {
  const std::pair<EulerPose, EulerPose> cases[] = {
      {{-2.5f, 0.2f, 3, 1, 2, 3}, {-2.5f, 0.2f, 3, 1, 2, 3}},
      {{0.3f, kQuarterTurn, 0.2f, 0, 0, 0}, {0, kQuarterTurn, 0.5f, 0, 0, 0}},
      {{0.3f, -kQuarterTurn, 0.2f, 0, 0, 0}, {0, -kQuarterTurn, -0.1f, 0, 0, 0}}};
  for (const auto& [pose, expected] : cases) {
    EXPECT_THAT(valuesOf(EulerPose(pose.toMatrix())), MatrixNear(valuesOf(expected), 1e-6f));
  }
}

TEST(EulerPose, InterpolationWeighsThisPoseAndDoesNotWrap) {
  EulerPose out;
  // The weight belongs to this pose: rx is 0.25 x 3 + 0.75 x -3 = -1.5, although 3 and -3 lie
  // close together across the half turn.
  EulerPose(3, 4, 0, 0, 0, 8).interpolate({-3, 0, 4, 4, 8, 0}, 0.25f, out);
  EXPECT_EQ(out, EulerPose(-1.5f, 1, 3, 3, 6, 2));
}

TEST(QuaternionPose, SlerpStartsFromTheSecondPoseAndTakesTheShortArc) {
  const QuaternionPose a(aboutZ(1.2f, 8));
  // q and -q are the same rotation, so both must give the same path: a quarter of 1.2 and of 8,
  // counted from the second pose.
  const QuaternionPose negated(0, 0, -a.qz, -a.qw, 8, 0, 0);
  QuaternionPose out;
  for (const QuaternionPose& first : {a, negated}) {
    slerp(first, QuaternionPose(), 0.25f, out);
    EXPECT_THAT(out.toMatrix(), MatrixNear(aboutZ(0.3f, 2), 1e-6f));
    slerp(a, first, 0.5f, out);
    EXPECT_THAT(out.toMatrix(), MatrixNear(aboutZ(1.2f, 8), 1e-6f));
  }
}

TEST(AxisAnglePose, KeepsAnglesAboveAHalfTurn) {
  const AxisAnglePose pose(aboutZ(-2.5f, 7));
  // The axis is turned to +Z instead of the angle being negative: 2 pi - 2.5 = 3.7832.
  EXPECT_NEAR(pose.angle, 3.7832f, 1e-4f);
  EXPECT_FLOAT_EQ(pose.az, 1);
  EXPECT_THAT(pose.toMatrix(), MatrixNear(aboutZ(-2.5f, 7), 1e-6f));

  const AxisAnglePose identity(aboutZ(0));
  EXPECT_EQ(Eigen::Vector4f(identity.ax, identity.ay, identity.az, identity.angle),
            Eigen::Vector4f(1, 0, 0, 0));
}

TEST(AxisAnglePose, ConvertsFromAndToARotationVector) {
  const AxisAnglePose pose = RotationVectorPose{0, 1.2f, 1.6f, 1, 2, 3};
  // The length of (0, 1.2, 1.6) is the angle, 2, and the vector divided by it is the axis.
  EXPECT_FLOAT_EQ(pose.angle, 2);
  EXPECT_FLOAT_EQ(pose.ay, 0.6f);
  EXPECT_THAT(RotationVectorPose(pose), testing::FieldsAre(0, 1.2f, 1.6f, 1, 2, 3));
}

}  // namespace
}  // namespace zembrit::geom
