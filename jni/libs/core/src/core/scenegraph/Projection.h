#pragma once

#include <Eigen/Core>

// OpenGL's projection matrices. Each throws for a view volume without extent.

namespace core::rendering::utils {

/// Any axis may be mirrored.
Eigen::Matrix4f ortho(float left, float right, float bottom, float top, float near, float far);

Eigen::Matrix4f frustum(float left, float right, float bottom, float top, float near, float far);

/// `halfFovY` is HALF the vertical field of view in radians; `aspect` is width over height.
Eigen::Matrix4f perspective(float halfFovY, float aspect, float near, float far);

}  // namespace core::rendering::utils
