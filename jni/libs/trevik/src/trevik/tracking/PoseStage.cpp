#include "trevik/tracking/PoseStage.h"

#include <algorithm>
#include <cmath>

#include "ostrium/geom/TargetPose.h"
#include "trevik/tracking/Polygons.h"
#include "trevik/tracking/TargetDetector.h"

namespace zembrit::tracking {
namespace {

using Eigen::Vector3f;
using geom::EulerPose;

constexpr float kMaxTurn = 0.7853982F;  // Radians.
constexpr float kMaxShift = 1000;       // In the unit of the target's size.

/// A new value counts by how far it has moved: jitter is damped, and real motion does not lag.
struct Smoothing {
  float gain;
  float minResponse;

  float responseTo(const Vector3f& change) const {
    return std::min(std::max(gain * change.norm(), minResponse), 1.0F);
  }
};
constexpr Smoothing kAngleSmoothing{20, 0.1F};
constexpr Smoothing kTranslationSmoothing{50, 0.666F};

Vector3f anglesOf(const EulerPose& pose) {
  return {pose.rx, pose.ry, pose.rz};
}

Vector3f translationOf(const EulerPose& pose) {
  return {pose.tx, pose.ty, pose.tz};
}

/// Only an increase counts.
bool hasJumped(const EulerPose& pose, const EulerPose& previous) {
  return (anglesOf(pose) - anglesOf(previous)).maxCoeff() > kMaxTurn ||
         (translationOf(pose) - translationOf(previous)).maxCoeff() > kMaxShift;
}

template <typename Value>
Value blend(const Value& a, const Value& b, float weightOfA) {
  return a * weightOfA + b * (1 - weightOfA);
}

/// In frame pixels: what rounding may add to a blend that lies between its sources.
constexpr float kBlendTolerance = 1;

/// The farthest that a corner of the picture lies under one picture-to-frame homography from where
/// it lies under the other; infinite where either cannot say.
float cornerShift(const Eigen::Matrix3f& toFrameA, const Eigen::Matrix3f& toFrameB,
                  const Point& size) {
  float shift = 0;
  for (const Point& corner : {Point(0, 0), Point(size.x(), 0), size, Point(0, size.y())}) {
    const float distance = (mapPoint(toFrameA, corner) - mapPoint(toFrameB, corner)).norm();
    if (!(distance <= shift)) shift = std::isnan(distance) ? INFINITY : distance;
  }
  return shift;
}

/// The entries of two homographies blend into one that lies between them only while their
/// perspectives are alike. A detection from few matches of a steeply tilted picture can differ
/// enough that the blend puts the picture's corners hundreds of pixels beyond both, where the
/// blended pose is still right; patch tracking goes on from the frame's homography, and carried
/// such a blend on as a pose thousands of pixels off. There the source that weighs more stands.
Eigen::Matrix3f blendHomographies(const HistoryEntry& entry, float detectionWeight,
                                  const Point& size) {
  const Eigen::Matrix3f& detected = entry.detectionHomography;
  const Eigen::Matrix3f& tracked = entry.trackingHomography;
  Eigen::Matrix3f blended = blend(detected, tracked, detectionWeight);
  const Eigen::Matrix3f trackedToFrame = invertHomography(tracked);
  if (!(cornerShift(invertHomography(blended), trackedToFrame, size) <=
        cornerShift(invertHomography(detected), trackedToFrame, size) + kBlendTolerance)) {
    blended = detectionWeight >= 0.5F ? detected : tracked;
  }
  return blended;
}

/// The inter-frame tracker has no say.
void combineSources(HistoryEntry& entry, float detectionWeight, const Point& size) {
  entry.valid = entry.detectionPoseValid || entry.trackingPoseValid;
  if (entry.detectionPoseValid && entry.trackingPoseValid) {
    entry.detectionPose.interpolate(entry.trackingPose, detectionWeight, entry.pose);
    entry.homography = blendHomographies(entry, detectionWeight, size);
  } else if (entry.detectionPoseValid) {
    entry.pose = entry.detectionPose;
    entry.homography = entry.detectionHomography;
  } else if (entry.trackingPoseValid) {
    entry.pose = entry.trackingPose;
    entry.homography = entry.trackingHomography;
  }
}

}  // namespace

std::optional<EulerPose> estimateStagePose(const Eigen::Matrix3f& homography,
                                           const TargetInfo& target,
                                           const geom::CameraMatrix<float>& camera,
                                           int portraitOrientation, bool rejectPoseJumps) {
  const feature::LuminanceFingerprint& fingerprint = target.fingerprint;
  const HistoryEntry* previous = target.history.lastTrackedEntry();
  EulerPose pose = previous ? previous->pose : EulerPose();
  const float residual = geom::estimatePoseFromHomography(
      target.latched.homographyCorrection * homography, camera,
      static_cast<float>(fingerprint.imageWidth), static_cast<float>(fingerprint.imageHeight),
      fingerprint.targetWidth, fingerprint.targetHeight, portraitOrientation, pose);

  if (!std::isfinite(residual) || !anglesOf(pose).allFinite() || !translationOf(pose).allFinite()) {
    return std::nullopt;
  }
  if (rejectPoseJumps && previous && hasJumped(pose, previous->pose)) return std::nullopt;
  return pose;
}

void TargetDetector::estimatePoses(TargetInfo& target, float detectionWeight,
                                   bool rejectPoseJumps) const {
  HistoryEntry& entry = target.history.back();
  const auto estimate = [&](const Eigen::Matrix3f& homography, EulerPose& pose, bool& poseValid) {
    if (const auto found = estimateStagePose(homography, target, cameraMatrix(),
                                             latched_.portraitOrientation, rejectPoseJumps)) {
      pose = *found;
      poseValid = true;
    }
  };
  if (entry.detectionHomographyValid) {
    estimate(entry.detectionHomography, entry.detectionPose, entry.detectionPoseValid);
  }
  if (entry.trackingHomographyValid) {
    estimate(entry.trackingHomography, entry.trackingPose, entry.trackingPoseValid);
  }
  if (entry.interFrameHomographyValid) {
    estimate(entry.interFrameHomography, entry.interFramePose, entry.interFramePoseValid);
  }
  const Point size(static_cast<float>(target.fingerprint.imageWidth),
                   static_cast<float>(target.fingerprint.imageHeight));
  combineSources(entry, detectionWeight, size);
}

void TargetDetector::smoothPose(TargetInfo& target) {
  EulerPose& pose = target.history.back().pose;
  const HistoryEntry* previous = target.history.lastTrackedEntry();
  if (!previous) return;

  const Vector3f oldAngles = anglesOf(previous->pose);
  const float turn = kAngleSmoothing.responseTo(anglesOf(pose) - oldAngles);
  const Vector3f angles = blend(anglesOf(pose), oldAngles, turn * turn);

  const Vector3f oldTranslation = translationOf(previous->pose);
  const float shift = kTranslationSmoothing.responseTo(translationOf(pose) - oldTranslation);
  const Vector3f translation = blend(translationOf(pose), oldTranslation, shift);

  pose = {angles.x(), angles.y(), angles.z(), translation.x(), translation.y(), translation.z()};
}

}  // namespace zembrit::tracking
