#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "core/rendering/DelayBuffer.h"
#include "viewer/camera/FramebufferHolderBase.h"

namespace camera {

/// Keeps the latest camera frames as textures, so that the render thread can show the very frame
/// that a tracking result belongs to. The two threads' real contexts must share their textures.
class DelayFramebufferHolder : public FramebufferHolderBase {
 public:
  static constexpr std::uint32_t kCapacity = 20;

  /// Where GL cannot draw into `format`, a second one is tried.
  explicit DelayFramebufferHolder(core::util::PixelFormat format);

  void initialize(const RenderOutputSpec& spec) override;
  core::rendering::opengl::Framebuffer* requestFramebuffer(std::uint64_t timestamp) override;
  void useFramebuffer() override {}
  void releaseFramebuffer() override;
  void releaseGLObjects() override;

  /// For the render thread. Chooses the newest frame that is not later than `timestamp`, and
  /// returns its timestamp. With no such frame the result is 0, and the earlier choice stands.
  std::uint64_t setRenderFrame(std::uint64_t timestamp);

  /// For the render thread. Empty until a frame has been chosen.
  std::shared_ptr<core::rendering::opengl::TextureBase> renderTexture() const {
    return renderTexture_;
  }

  /// For any thread. Drops the waiting frames; the camera thread deletes their GL objects.
  void clear() { buffer_.clear(); }

 private:
  struct Frame {
    /// Does nothing once it has succeeded.
    void initialize(int width, int height, core::util::PixelFormat format,
                    core::util::PixelFormat fallbackFormat);
    /// Whether it can be drawn into here and now, at this size.
    bool isReusable(int width, int height) const;

    std::shared_ptr<core::rendering::opengl::Texture> texture;
    core::rendering::opengl::Framebuffer framebuffer;
    bool initialized = false;
    std::weak_ptr<core::rendering::opengl::GLContext> context =
        core::rendering::opengl::GLContext::current();
  };

  const core::util::PixelFormat format_;
  const core::util::PixelFormat fallbackFormat_;
  core::rendering::DelayBuffer<Frame> buffer_{kCapacity};

  // The camera thread's.
  int width_ = 0;
  int height_ = 0;
  std::uint64_t currentTimestamp_ = 0;
  std::unique_ptr<Frame> currentFrame_;

  // The render thread's.
  std::shared_ptr<core::rendering::opengl::Texture> renderTexture_;
  /// The context that made `renderTexture_` will delete nothing any more.
  std::atomic<bool> renderTextureOrphaned_{false};
};

}  // namespace camera
