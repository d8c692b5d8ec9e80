/*
 * Returns a stored matrix, the identity unless the constructor is given another, and ignores both
 * the frame and the item; the lock around the matrix lets a setter run while a frame is being
 * evaluated.
 */
#pragma once

#include "core/scenegraph/DriverBase.h"
#include "ostrium/thread/Locked.h"

namespace core::scenegraph::drivers {

/// Gives the matrix that was last set, on any thread.
class ConstantDriver : public DriverBase {
 public:
  explicit ConstantDriver(const Eigen::Matrix4f& matrix = Eigen::Matrix4f::Identity())
      : transform_(matrix) {}

  Eigen::Matrix4f getTransform() const { return transform_.get(); }
  void setTransform(const Eigen::Matrix4f& matrix) { transform_.set(matrix); }

  Eigen::Matrix4f transform(const FrameParameters&, const FrameItem&) const override {
    return getTransform();
  }

 private:
  zembrit::thread::Locked<Eigen::Matrix4f> transform_;
};

}  // namespace core::scenegraph::drivers
