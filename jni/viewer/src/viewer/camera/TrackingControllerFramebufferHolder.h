#pragma once

#include <memory>
#include <vector>

#include "viewer/camera/FramebufferHolderBase.h"

namespace core::tracking {
class TrackingController;
}

namespace camera {

/// Reads each camera frame back as grey pixels and hands it to a tracking controller. A frame is
/// left out while the controller has no free buffer.
class TrackingControllerFramebufferHolder : public FramebufferHolderBase {
 public:
  /// The controller must outlive the output.
  explicit TrackingControllerFramebufferHolder(core::tracking::TrackingController* controller)
      : trackingController_(controller) {}

  /// Throws unless the width is a multiple of 4: rows would not fill whole texels.
  void initialize(const RenderOutputSpec& spec) override;
  core::rendering::opengl::Framebuffer* requestFramebuffer(std::uint64_t timestamp) override;
  void useFramebuffer() override;
  void releaseFramebuffer() override;
  void releaseGLObjects() override;
  bool wantsPackedLuma() const override { return true; }

 private:
  std::unique_ptr<core::rendering::opengl::Framebuffer> framebuffer_;
  std::shared_ptr<core::rendering::opengl::Texture> texture_;
  core::tracking::TrackingController* const trackingController_;
  int width_ = 0;
  int height_ = 0;
  std::vector<unsigned char>* lockedBuffer_ = nullptr;
};

}  // namespace camera
