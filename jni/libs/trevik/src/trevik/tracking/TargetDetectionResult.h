#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ostrium/geom/EulerPose.h"
#include "trevik/corner/Corner.h"

// Timestamps are those of camera frames, in microseconds.
namespace zembrit::tracking {

/// One target in one frame.
struct TargetDetectionResult {
  std::string targetId;
  std::uint64_t timestamp = 0;
  /// From the frame to the target's picture.
  Eigen::Matrix3f homography = Eigen::Matrix3f::Identity();
  geom::EulerPose pose{};
  Eigen::Matrix4f modelView = Eigen::Matrix4f::Identity();  ///< The pose as a matrix.
  bool tracked = false;  ///< Measured in this frame, not interpolated.
  int inlierCount = 0;   ///< Of detection: 0 where patch tracking alone gave the pose.
  /// The convention of the pose, as `DetectorSettings::portraitOrientation`; none for a pose that
  /// keeps one of its own, as a QR code's.
  std::optional<int> portraitOrientation = std::nullopt;
};

using DetectionResults = std::vector<TargetDetectionResult>;

/// What a frame gives beside its results.
struct TargetDetectorOptionalData {
  std::vector<corner::Corner> corners;  ///< In the frame's pixels, if `keepCorners` asks for them.
  bool keepCorners = false;
};

/// What a renderer needs of a result.
struct DetectedKey {
  std::string targetId;
  std::uint64_t timestamp = 0;
  Eigen::Matrix4f modelView;
};

}  // namespace zembrit::tracking
