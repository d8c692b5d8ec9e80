#pragma once

#include <Eigen/Core>

#include "core/scenegraph/Node.h"
#include "ostrium/thread/Locked.h"

namespace core::scenegraph {

/// A node that is also a viewpoint: the view matrix is the inverse of its world matrix.
class Camera : public Node {
 public:
  Eigen::Matrix4f projection() const { return projection_.get(); }
  void setProjection(const Eigen::Matrix4f& projection) { projection_.set(projection); }

  /// Keeps the old projection when rendering::utils::perspective throws.
  void setPerspective(float halfFovY, float aspect, float near, float far, bool flipY);

 private:
  zembrit::thread::Locked<Eigen::Matrix4f> projection_{Eigen::Matrix4f::Identity()};
};

}  // namespace core::scenegraph
