#pragma once

#include "ostrium/geom/PoseEstimation.h"

namespace zembrit::geom {

/// A pose is a usable start while its tz is below this.
inline constexpr double kNearestStartDepth = -0.01;

/// The pose of a flat object from three or more of its points, all with z = 0. Refines `pose` in
/// place and returns the length of the residual vector in pixels, which is not finite on failure.
///
/// A start that is unusable, as the zero pose is, is first put straight ahead at `startDistance`.
/// From there the solver often ends in a wrong minimum for an object that is turned by a quarter,
/// so the pose that the points give in closed form is then tried as well.
float estimatePlanarPose(const ObjectPoints& points3d, const ImagePoints& points2d,
                         const CameraMatrix<double>& camera, float startDistance, EulerPose& pose);

}  // namespace zembrit::geom
