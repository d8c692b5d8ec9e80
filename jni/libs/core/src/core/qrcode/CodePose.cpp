/*
 * Estimates where a code lies in space by matching points on a flat model of it with their places
 * in the image. The new pose is then compared with the previous one, refused if it cannot be
 * relied on, and otherwise blended with it by a weight that grows with the motion.
 */
#include "core/qrcode/CodePose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ostrium/geom/PlanarPose.h"
#include "ostrium/geom/TargetPose.h"

namespace core::qrcode {
namespace {

using namespace zembrit::geom;

constexpr int kFinderCount = 3;

// Lengths are in sides of the code.
constexpr float kStartDistance = 10;
constexpr double kMaxUndecodedTurn = std::numbers::inv_pi;
constexpr double kMaxUndecodedShift = 0.05;

// The weight of a new pose grows with its motion, so that a still code is steady and a moving one
// does not lag.
constexpr float kMinWeight = 0.2f;
constexpr float kWeightPerRadian = 0.5f;
// A shift of 0.004 sides reaches the minimum weight of 0.2, and one of 0.02 sides gives the new
// pose full weight.
constexpr float kWeightPerSide = 50;

// Puts the origin in the middle of the code, makes its side 1 and turns y upwards. With a
// dimension of 21, a centre at (3.5, 3.5) becomes (-1/3, 1/3, 0).
ObjectPoints pointsOnCode(int dimension, int count) {
  const double side = dimension;
  const Eigen::Matrix<double, 2, 4> centres = patternCentres(dimension).cast<double>();
  ObjectPoints points;
  for (int i = 0; i < count; ++i) {
    points.emplace_back((centres(0, i) - side / 2) / side, (side / 2 - centres(1, i)) / side, 0);
  }
  return points;
}

}  // namespace

void estimateCodePose(const DetectorSettings& settings, const QRCodeResult& previous,
                      const Symbol& symbol, int width, int height, QRCodeResult& result) {
  const int count = result.decoded ? static_cast<int>(symbol.points.size()) : kFinderCount;
  const Eigen::Vector2f origin = Eigen::Vector2i(result.window.x0, result.window.y0).cast<float>();
  const Eigen::Vector2d centre = Eigen::Vector2i(width / 2, height / 2).cast<double>();
  ImagePoints inImage;
  for (int i = 0; i < count; ++i) {
    // The symbol's points count from the corner of the search window, so its origin is added to
    // place them in the whole image.
    const Eigen::Vector2d point = (symbol.points[i] + origin).cast<double>();
    inImage.push_back(settings.orientation == 0 ? turnIntoPoseFrame(point, centre) : point);
  }

  const EulerPose& last = previous.pose;
  EulerPose pose = last;
  const float residual =
      estimatePlanarPose(pointsOnCode(symbol.dimension(), count), inImage,
                         settings.projection.cast<double>(), kStartDistance, pose);
  const Eigen::Vector3f turn(pose.rx - last.rx, pose.ry - last.ry, pose.rz - last.rz);
  const Eigen::Vector3f shift(pose.tx - last.tx, pose.ty - last.ty, pose.tz - last.tz);
  const bool jumps = turn.cwiseAbs().maxCoeff() > kMaxUndecodedTurn ||
                     shift.cwiseAbs().maxCoeff() > kMaxUndecodedShift;

  // A refused pose thus leaves the last one in the result, with poseValid false, and the next call
  // can still compare against it.
  result.pose = last;
  // A decoded symbol may jump any distance; one that was not decoded must stay within both limits.
  result.poseValid = std::isfinite(residual) && (result.decoded || !jumps);
  if (!result.poseValid) return;
  const float weight =
      std::max({kMinWeight, kWeightPerRadian * turn.norm(), kWeightPerSide * shift.norm()});
  pose.interpolate(last, std::min(weight, 1.0f), result.pose);
}

}  // namespace core::qrcode
