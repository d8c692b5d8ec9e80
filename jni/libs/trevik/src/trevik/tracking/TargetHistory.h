#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ostrium/geom/EulerPose.h"
#include "trevik/estim/Correspondences.h"
#include "trevik/feature/Correspondence.h"
#include "trevik/feature/Feature.h"
#include "trevik/tracking/Polygons.h"

namespace zembrit::tracking {

using Features = std::vector<feature::LuminanceFeature>;
using Matches = std::vector<feature::LuminanceCorrespondence>;
using estim::homogr::InlierList;

/// What one frame learnt about one target. Detection, patch tracking and the inter-frame tracker
/// each leave matches, the inliers among them, a homography and a pose.
///
/// Homographies lead from the frame's pixels to those of the target's picture, except for the two
/// steps, which lead to the frame in which the target was last found.
struct HistoryEntry {
  std::uint64_t timestamp = 0;
  std::shared_ptr<Features> features;  ///< Shared by the frame's targets; empty if none needed any.

  Matches correspondences;  ///< Features of the frame and of the target.
  InlierList inliers;
  Matches patchCorrespondences;  ///< Corners of this frame's PatchFrame and of the earlier one.
  InlierList patchInliers;
  Matches interFrameCorrespondences;  ///< Features of this frame and of the earlier one.
  InlierList interFrameInliers;

  float visibilityCost = 0;    ///< See FrameCoverage.
  float meanInlierError = -1;  ///< Of `inliers`, from a truncating sum.
  Polygon outline;             ///< The convex hull of the points that supported the pose.

  Eigen::Matrix3f detectionHomography = Eigen::Matrix3f::Identity();
  bool detectionHomographyValid = false;
  Eigen::Matrix3f trackingHomography = Eigen::Matrix3f::Identity();
  Eigen::Matrix3f patchHomography = Eigen::Matrix3f::Identity();  ///< A step.
  bool trackingHomographyValid = false;
  Eigen::Matrix3f interFrameHomography = Eigen::Matrix3f::Identity();
  Eigen::Matrix3f interFrameStepHomography = Eigen::Matrix3f::Identity();  ///< A step.
  bool interFrameHomographyValid = false;

  float detectionWeight = 0;  ///< Of detection against patch tracking, where both gave a pose.
  geom::EulerPose detectionPose;
  bool detectionPoseValid = false;
  geom::EulerPose trackingPose;
  bool trackingPoseValid = false;
  geom::EulerPose interFramePose;
  bool interFramePoseValid = false;

  // The outcome.
  Eigen::Matrix3f homography = Eigen::Matrix3f::Identity();
  geom::EulerPose pose;
  bool valid = false;  ///< The target was found.
};

/// A target's latest frames.
struct History {
  std::uint32_t capacity = 1;
  std::vector<std::unique_ptr<HistoryEntry>> entries;  ///< Oldest first.
  /// The convention of all their poses, as `DetectorSettings::portraitOrientation`.
  int portraitOrientation = 1;

  /// Expresses every pose in that convention, so that a frame after a switch compares its poses
  /// with those of the frames before, and neither takes a quarter turn for a jump nor smooths
  /// across one.
  void turnPosesTo(int orientation);

  /// Appends a blank entry, and drops the oldest beyond the capacity, but never the new one.
  void push(std::uint64_t timestamp);

  /// The newest entry. Throws when there is none.
  HistoryEntry& back();
  const HistoryEntry& back() const;

  /// The latest valid entry among the `maxAge` before the newest, or null.
  const HistoryEntry* lastTrackedEntry(std::size_t maxAge = SIZE_MAX) const;
};

}  // namespace zembrit::tracking
