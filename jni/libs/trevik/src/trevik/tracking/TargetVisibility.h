#pragma once

#include <Eigen/Core>

namespace zembrit::tracking {

/// The unit normal of a target's face in camera space: (0, 0, 1) when it faces the camera.
Eigen::Vector3f targetNormal(const Eigen::Matrix4f& modelView);

}  // namespace zembrit::tracking
