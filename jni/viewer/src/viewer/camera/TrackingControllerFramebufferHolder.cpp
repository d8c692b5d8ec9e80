/*
 * Has each frame drawn into an RGBA texture a quarter as wide as the image, then reads it back
 * into a buffer borrowed from the tracking controller. After initialize, a frame runs through
 * requestFramebuffer, useFramebuffer and releaseFramebuffer. The pointer lockedBuffer_ marks the
 * loan: while it is null, the last two do nothing.
 */
#include "viewer/camera/TrackingControllerFramebufferHolder.h"

#include <chrono>

#include "core/tracking/TrackingController.h"
#include "ostrium/log/Failure.h"
#include "ostrium/log/Log.h"
#include "ostrium/util/CheckedSize.h"

namespace camera {
namespace {

using core::rendering::opengl::Framebuffer;
using core::rendering::opengl::GLContext;

constexpr int kPixelsPerTexel = 4;

}  // namespace

void TrackingControllerFramebufferHolder::initialize(const RenderOutputSpec& spec) {
  // A width of 640 makes 160 texels per row; 642 would leave 2 pixels over and is refused.
  if (spec.width % kPixelsPerTexel != 0 || !zembrit::util::checkedSize(spec.width, spec.height)) {
    throwLoggedRuntimeError(
        "tracking::TrackingControllerFramebufferHolder::initialize(): illegal output spec size");
  }
  // This clears initialized_ as well, so if making the new objects throws, requestFramebuffer goes
  // on refusing.
  releaseGLObjects();
  width_ = spec.width;
  height_ = spec.height;
  framebuffer_ = std::make_unique<Framebuffer>();
  texture_ = attachNewTexture(*framebuffer_, width_ / kPixelsPerTexel, height_,
                              core::util::PixelFormat::X8X8X8X8);
  Framebuffer::unbind();
  FramebufferHolderBase::initialize(spec);
}

Framebuffer* TrackingControllerFramebufferHolder::requestFramebuffer(std::uint64_t timestamp) {
  if (!initialized_) {
    throwLoggedRuntimeError(
        "tracking::TrackingControllerFramebufferHolder::requestFramebuffer(): holder not "
        "initialized");
  }
  lockedBuffer_ = trackingController_->lockCameraFrameBuffer(timestamp);
  if (!lockedBuffer_) return nullptr;
  glViewport(0, 0, width_ / kPixelsPerTexel, height_);
  return framebuffer_.get();
}

void TrackingControllerFramebufferHolder::useFramebuffer() {
  using Clock = std::chrono::system_clock;
  if (!lockedBuffer_) return;
  const Clock::time_point start = Clock::now();
  // The buffer must have its full size before glReadPixels writes through the bare pointer. A
  // 640x480 frame takes 307200 bytes, the same as 160x480 texels of 4 bytes.
  lockedBuffer_->resize(static_cast<std::size_t>(width_) * height_);
  GLContext::requireCurrent()->setPackAlignment(kPixelsPerTexel);
  glReadPixels(0, 0, width_ / kPixelsPerTexel, height_, GL_RGBA, GL_UNSIGNED_BYTE,
               lockedBuffer_->data());
  const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  zembrit::LogMessage(zembrit::LogLevel::Debug)
      << "TCFH::useFramebuffer(): t_readPixels = " << elapsed.count() << " usec";
}

void TrackingControllerFramebufferHolder::releaseFramebuffer() {
  // The exchange forgets the buffer first, so a second call cannot give it back twice.
  if (std::exchange(lockedBuffer_, nullptr)) {
    trackingController_->releaseCameraFrameBuffer(width_, height_);
  }
}

void TrackingControllerFramebufferHolder::releaseGLObjects() {
  initialized_ = false;
  texture_.reset();
  framebuffer_.reset();
}

}  // namespace camera
