#pragma once

#include <optional>

#include "ostrium/geom/PoseEstimation.h"
#include "trevik/tracking/Configuration.h"

namespace zembrit::tracking {

/// The weight of a detected pose against a patch-tracked one, by the number of tracked pairs.
struct RampParameters {
  float rampEnd = 60;  ///< The count at which the weight has fallen to `lowWeight`.
  float highWeight = 0.8F;
  float lowWeight = 0;

  /// `highWeight` up to `start` pairs, and from there linearly down.
  float weightAt(unsigned start, unsigned count) const;

  bool operator==(const RampParameters&) const = default;
};

/// All that other threads may set on a TargetDetector. Each frame works with a copy.
struct DetectorSettings {
  Configuration sliced = configurationPresetA1();
  Configuration focused = configurationPresetA0();

  std::optional<geom::CameraMatrix<float>> cameraMatrix;  ///< Frames are refused without.
  bool largeFrame = false;      ///< Work on half the resolution. Read by the first frame only.
  bool imageSmoothing = false;  ///< Smooth that half resolution.
  bool computeGradients = false;
  int portraitOrientation = 1;  ///< See geom/TargetPose.h.

  unsigned scanCount = 12;     ///< The most sliced targets for which a frame tries detection.
  int scanSliceDivisor = 1;    ///< The most slices. A frame matches the targets of one.
  int maxTrackedPerFrame = 1;  ///< A frame ends with this many poses.

  int useProjectiveBasis = 0;  ///< 1: detection draws affine hypotheses from three points.
  int refineHomographyLM = 0;  ///< 1: detection ends with Levenberg-Marquardt.
  int profileSetting = 0;      ///< Unused.

  RampParameters weightRamp;
  int lowWeightFrameLimit = 4;  ///< After so many frames of low weight, one gets some weight.
  int refreshPeriod = 30;       ///< One frame in so many gets full weight; none below 1.

  /// From the target to the frame. Lets one frame gather MatchStatistics.
  std::optional<Eigen::Matrix3f> guideHomography;

  /// Null for a mode that has none.
  Configuration* configurationOf(int mode);
};

}  // namespace zembrit::tracking
