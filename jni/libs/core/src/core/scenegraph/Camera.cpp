/*
 * Builds a perspective projection, mirrored vertically on request, and stores it only once it is
 * complete.
 */
#include "core/scenegraph/Camera.h"

#include "core/scenegraph/Projection.h"

namespace core::scenegraph {

void Camera::setPerspective(float halfFovY, float aspect, float near, float far, bool flipY) {
  Eigen::Matrix4f projection = rendering::utils::perspective(halfFovY, aspect, near, far);
  // Negates clip-space y alone, which also reverses the winding of triangles on screen.
  if (flipY) projection.row(1) *= -1;
  setProjection(projection);
}

}  // namespace core::scenegraph
