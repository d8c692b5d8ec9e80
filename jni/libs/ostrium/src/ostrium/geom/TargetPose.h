#pragma once

#include "ostrium/geom/PoseEstimation.h"

// Between the three descriptions of a picture target: its homography from camera pixels to the
// pixels of its reference image, its pose, and its outline in the camera image.
//
// The target's origin is its centre, x points right and y up. Corners always come in the order top
// left, top right, bottom left, bottom right. With `portrait` 0, poses are those of the camera
// image turned by a quarter about the principal point.

namespace zembrit::geom {

/// Refines `pose` in place, from scratch when it is the zero pose. Returns the length of the
/// residual vector in pixels; when that is not finite there is no pose, whatever `pose` holds.
float estimatePoseFromHomography(const Eigen::Matrix3f& H, const CameraMatrix<float>& camera,
                                 float referenceWidth, float referenceHeight, float targetWidth,
                                 float targetHeight, int portrait, EulerPose& pose);

float estimatePoseQuaternionFromHomography(const Eigen::Matrix3f& H,
                                           const CameraMatrix<float>& camera, float referenceWidth,
                                           float referenceHeight, float targetWidth,
                                           float targetHeight, int portrait, QuaternionPose& pose);

/// The four corners in the image and on the target.
void targetCornerCorrespondences(const Eigen::Matrix3f& H, const CameraMatrix<float>& camera,
                                 float referenceWidth, float referenceHeight, float targetWidth,
                                 float targetHeight, int portrait, ImagePoints& points2d,
                                 ObjectPoints& points3d);

/// One corner a column, in camera pixels.
Eigen::Matrix<float, 2, 4> projectTargetCorners(const Eigen::Matrix4f& modelView,
                                                const CameraMatrix<float>& camera,
                                                float targetWidth, float targetHeight,
                                                int portrait);

Eigen::Matrix3f homographyFromPose(const Eigen::Matrix4f& modelView,
                                   const CameraMatrix<float>& camera, float referenceWidth,
                                   float referenceHeight, float targetWidth, float targetHeight,
                                   int portrait);

/// The pose that the other value of `portrait` gives for the same picture. The quarter turn of the
/// image about its principal point is a quarter turn of the eye about its line of sight, where the
/// two focal lengths are equal, and near enough where they are not.
Eigen::Matrix4f poseInOrientation(const Eigen::Matrix4f& modelView, int fromPortrait,
                                  int toPortrait);

/// The quarter turn of an image point that goes into a pose while `portrait` is 0.
inline Eigen::Vector2d turnIntoPoseFrame(const Eigen::Vector2d& point,
                                         const Eigen::Vector2d& centre) {
  return {centre.x() + centre.y() - point.y(), point.x() + centre.y() - centre.x()};
}

}  // namespace zembrit::geom
