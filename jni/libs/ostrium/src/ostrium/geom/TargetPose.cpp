/*
 * Goes from a homography to a pose and back by way of the target's four corners. Towards a pose,
 * the inverse homography carries the reference corners into the camera image, and the pairs of
 * image and target points go to a solver. Back again, the pose projects the target's corners, and
 * a homography is fitted from there to the reference corners. Both ways rely on one corner order,
 * and on a quarter turn that is applied on the way into a pose and undone on the way out when
 * `portrait` is 0.
 */
#include "ostrium/geom/TargetPose.h"

#include <Eigen/Geometry>

#include <algorithm>

#include "ostrium/geom/Homography.h"
#include "ostrium/geom/PlanarPose.h"

namespace zembrit::geom {
namespace {

using Corners = Eigen::Matrix<float, 2, 4>;

// In the units of the target's width and height, for the quaternion road only; the Euler road
// starts at the target's longer side.
constexpr float kQuaternionStartDistance = 2000;

// With width 4 and height 2, the top left corner is (-2, 1) and the bottom right one (2, -1).
Corners targetCorners(float width, float height) {
  const float x = width / 2, y = height / 2;
  return Corners{{-x, x, -x, x}, {y, y, -y, -y}};
}

// Here y grows downwards from the top left corner at (0, 0). Column i must be the same corner as
// column i of targetCorners(), because the two are paired by index.
Corners referenceCorners(float width, float height) {
  return Corners{{0, width, 0, width}, {0, 0, height, height}};
}

// The absolute value gives the same point for a camera matrix whose third column is negated.
Eigen::Vector2f principalPoint(const CameraMatrix<float>& camera) {
  return camera.col(2).head<2>().cwiseAbs();
}

// The inverse of turnIntoPoseFrame(); change them together. About the centre (320, 240), that one
// takes (330, 240) to (320, 250), and this one takes (320, 250) back to (330, 240).
Eigen::Vector2f turnOutOfPoseFrame(const Eigen::Vector2f& point, const Eigen::Vector2f& centre) {
  return {point.y() + centre.x() - centre.y(), centre.x() + centre.y() - point.x()};
}

}  // namespace

Eigen::Matrix4f poseInOrientation(const Eigen::Matrix4f& modelView, int fromPortrait,
                                  int toPortrait) {
  // Any value but 0 counts as portrait, so 1 and 2 are the same orientation.
  if ((fromPortrait != 0) == (toPortrait != 0)) return modelView;
  // A point of the eye at (X, Y, Z) with `portrait` 1 is at (Y, -X, Z) with 0: both fall on the
  // same pixel.
  Eigen::Matrix4f turn = Eigen::Matrix4f::Identity();
  turn.topLeftCorner<2, 2>() << 0, 1, -1, 0;
  // `turn` leads from portrait to 0. The other way needs its inverse, which for a rotation is the
  // transpose. It stands on the left because it turns the eye's space and not the target's.
  return (toPortrait != 0 ? turn.transpose() : turn) * modelView;
}

float estimatePoseFromHomography(const Eigen::Matrix3f& H, const CameraMatrix<float>& camera,
                                 float referenceWidth, float referenceHeight, float targetWidth,
                                 float targetHeight, int portrait, EulerPose& pose) {
  ImagePoints points2d;
  ObjectPoints points3d;
  targetCornerCorrespondences(H, camera, referenceWidth, referenceHeight, targetWidth, targetHeight,
                              portrait, points2d, points3d);
  // The longer side becomes the starting distance, used only if the incoming pose is no usable
  // start.
  return estimatePlanarPose(points3d, points2d, camera.cast<double>(),
                            std::max(targetWidth, targetHeight), pose);
}

float estimatePoseQuaternionFromHomography(const Eigen::Matrix3f& H,
                                           const CameraMatrix<float>& camera, float referenceWidth,
                                           float referenceHeight, float targetWidth,
                                           float targetHeight, int portrait, QuaternionPose& pose) {
  ImagePoints points2d;
  ObjectPoints points3d;
  targetCornerCorrespondences(H, camera, referenceWidth, referenceHeight, targetWidth, targetHeight,
                              portrait, points2d, points3d);
  // The zero pose has tz = 0 and so ends up here. Only the translation is replaced; the quaternion
  // stays part of the start. Unlike estimatePlanarPose(), this road tries no second start in
  // closed form.
  if (pose.tz >= kNearestStartDepth) {
    pose = {pose.qx, pose.qy, pose.qz, pose.qw, 0, 0, -kQuaternionStartDistance};
  }
  PoseEstimationStatistics statistics;
  estimatePoseQuaternion(points3d, points2d, camera.cast<double>(), pose, &statistics);
  return statistics.fnorm;
}

void targetCornerCorrespondences(const Eigen::Matrix3f& H, const CameraMatrix<float>& camera,
                                 float referenceWidth, float referenceHeight, float targetWidth,
                                 float targetHeight, int portrait, ImagePoints& points2d,
                                 ObjectPoints& points3d) {
  // H leads from the camera image to the reference image, and the corners are known in the latter,
  // hence the inverse. H must be invertible.
  const Eigen::Matrix3d toCamera = H.cast<double>().inverse();
  const Corners inReference = referenceCorners(referenceWidth, referenceHeight);
  const Corners onTarget = targetCorners(targetWidth, targetHeight);
  const Eigen::Vector2d centre = principalPoint(camera).cast<double>();
  points2d.resize(4);
  points3d.resize(4);
  for (int i = 0; i < 4; ++i) {
    const Eigen::Vector3d mapped = toCamera * inReference.col(i).cast<double>().homogeneous();
    const Eigen::Vector2d point = mapped.hnormalized();
    points2d[i] = portrait ? point : turnIntoPoseFrame(point, centre);
    // The target lies in the plane z = 0, as estimatePlanarPose() requires.
    points3d[i] = {onTarget(0, i), onTarget(1, i), 0};
  }
}

Corners projectTargetCorners(const Eigen::Matrix4f& modelView, const CameraMatrix<float>& camera,
                             float targetWidth, float targetHeight, int portrait) {
  const CameraMatrix<float> projection = camera * modelView;
  Corners corners = targetCorners(targetWidth, targetHeight);
  // `corner` is a view of a column, so assigning to it replaces the target corner by its image in
  // place.
  for (auto corner : corners.colwise()) {
    const Eigen::Vector3f projected = projection * Eigen::Vector4f(corner.x(), corner.y(), 0, 1);
    const Eigen::Vector2f point = projected.hnormalized();
    corner = portrait ? point : turnOutOfPoseFrame(point, principalPoint(camera));
  }
  return corners;
}

Eigen::Matrix3f homographyFromPose(const Eigen::Matrix4f& modelView,
                                   const CameraMatrix<float>& camera, float referenceWidth,
                                   float referenceHeight, float targetWidth, float targetHeight,
                                   int portrait) {
  Eigen::Matrix3f H;
  // From camera pixels to reference pixels, the direction that estimatePoseFromHomography()
  // expects of its H. The projected corners are already turned back, so H fits the camera image
  // for either value of `portrait`.
  estim::homogr::computeHomography4Point(
      projectTargetCorners(modelView, camera, targetWidth, targetHeight, portrait),
      referenceCorners(referenceWidth, referenceHeight), H, estim::homogr::SolverType::SVD);
  return H;
}

}  // namespace zembrit::geom
