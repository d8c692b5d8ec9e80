/*
 * Builds projection matrices for column vectors, with the camera looking down the negative z axis;
 * perspective derives a symmetric volume and leaves the checks and the matrix to frustum.
 */
#include "core/scenegraph/Projection.h"

#include <cmath>

#include "ostrium/log/Failure.h"

namespace core::rendering::utils {

Eigen::Matrix4f ortho(float left, float right, float bottom, float top, float near, float far) {
  // False for equal bounds and for NaN, but true in either order, which lets mirrored axes pass.
  // With left 0 and right 4, x = 4 maps to 2 / 4 * 4 - 4 / 4 = 1.
  if (!std::islessgreater(left, right) || !std::islessgreater(bottom, top) ||
      !std::islessgreater(near, far)) {
    throwLoggedRuntimeError("core::rendering::utils::ortho invalid parameters");
  }
  const float width = right - left, height = top - bottom, depth = far - near;
  return Eigen::Matrix4f{{2 / width, 0, 0, -(right + left) / width},
                         {0, 2 / height, 0, -(top + bottom) / height},
                         {0, 0, -2 / depth, -(far + near) / depth},
                         {0, 0, 0, 1}};
}

Eigen::Matrix4f frustum(float left, float right, float bottom, float top, float near, float far) {
  const float width = right - left, height = top - bottom, depth = far - near;
  if (near <= 0 || far <= 0 || width <= 0 || height <= 0 || depth <= 0) {
    throwLoggedRuntimeError("core::rendering::utils::frustum invalid parameters");
  }
  return Eigen::Matrix4f{{2 * near / width, 0, (right + left) / width, 0},
                         {0, 2 * near / height, (top + bottom) / height, 0},
                         {0, 0, -(far + near) / depth, -2 * far * near / depth},
                         {0, 0, -1, 0}};
}

Eigen::Matrix4f perspective(float halfFovY, float aspect, float near, float far) {
  // For a half angle of pi / 4, near 1 and aspect 2, top is about 1 and right about 2.
  const float top = near * std::tan(halfFovY);
  const float right = aspect * top;
  return frustum(-right, right, -top, top, near, far);
}

}  // namespace core::rendering::utils
