#pragma once

#include <optional>

#include "ostrium/geom/PoseEstimation.h"
#include "trevik/tracking/TargetInfo.h"

namespace zembrit::tracking {

/// The target's pose by one of its homographies, refined from its previous pose if it has one.
/// Nothing when the pose is not finite or, with `rejectPoseJumps`, has jumped.
std::optional<geom::EulerPose> estimateStagePose(const Eigen::Matrix3f& homography,
                                                 const TargetInfo& target,
                                                 const geom::CameraMatrix<float>& camera,
                                                 int portraitOrientation, bool rejectPoseJumps);

}  // namespace zembrit::tracking
