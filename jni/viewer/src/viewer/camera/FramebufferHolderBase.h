#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "core/rendering/opengl/Framebuffer.h"
#include "core/rendering/opengl/Texture.h"
#include "viewer/camera/RenderSpecs.h"

namespace camera {

/// Receives one output of a CameraRenderManager, which calls it on the camera thread and under its
/// own mutex. So a holder must not call the manager.
class FramebufferHolderBase {
 public:
  virtual ~FramebufferHolderBase() = default;

  /// Before the first frame, and again whenever the size or the context may have changed.
  virtual void initialize(const RenderOutputSpec&) { initialized_ = true; }

  /// What to draw the frame into, with the viewport set; null to leave this frame out.
  virtual core::rendering::opengl::Framebuffer* requestFramebuffer(std::uint64_t timestamp) = 0;
  /// The image is complete, and the framebuffer still bound.
  virtual void useFramebuffer() = 0;
  /// The framebuffer is unbound, and the image can be handed on.
  virtual void releaseFramebuffer() = 0;

  /// The camera's context is about to go: the last chance to delete what was made in it.
  virtual void releaseGLObjects() {}

  /// Whether each RGBA texel is to hold four neighbouring grey pixels in place of one colour.
  virtual bool wantsPackedLuma() const { return false; }

 protected:
  /// Attaches a new, empty texture. The camera's textures stay bound.
  static std::shared_ptr<core::rendering::opengl::Texture> attachNewTexture(
      core::rendering::opengl::Framebuffer& framebuffer, int width, int height,
      core::util::PixelFormat format);

  std::atomic<bool> initialized_{false};
};

}  // namespace camera
