/*
 * Draws camera frames into reusable pairs of framebuffer and texture, and lets the render thread
 * pick one by timestamp. On the camera thread `requestFramebuffer` takes a pair from `buffer_`,
 * and `releaseFramebuffer` files it there under the timestamp of that request. `setRenderFrame`
 * then shares the texture of the chosen pair through `renderTexture_`. The threads meet in the
 * buffer and in the atomic flags.
 */
#include "viewer/camera/DelayFramebufferHolder.h"

#include "ostrium/log/Log.h"

namespace camera {

using core::rendering::opengl::Framebuffer;
using core::rendering::opengl::GLContext;
using core::util::PixelFormat;
using zembrit::LogLevel;
using zembrit::LogMessage;

void DelayFramebufferHolder::Frame::initialize(int width, int height, PixelFormat format,
                                               PixelFormat fallbackFormat) {
  // The second format is tried only if the first leaves the framebuffer incomplete. A recycled
  // frame returns at once and keeps its texture.
  for (const PixelFormat candidate : {format, fallbackFormat}) {
    if (initialized) return;
    texture = attachNewTexture(framebuffer, width, height, candidate);
    initialized = framebuffer.status() == GL_FRAMEBUFFER_COMPLETE;
  }
}

bool DelayFramebufferHolder::Frame::isReusable(int width, int height) const {
  // A frame without success passes at any size, since `initialize` will give it a new texture.
  return !initialized || (texture->width() == width && texture->height() == height &&
                          context.lock() == GLContext::current());
}

DelayFramebufferHolder::DelayFramebufferHolder(PixelFormat format)
    : format_(format),
      fallbackFormat_(format == PixelFormat::X8X8X8 ? PixelFormat::RGB565 : PixelFormat::X8X8X8) {}

void DelayFramebufferHolder::initialize(const RenderOutputSpec& spec) {
  width_ = spec.width;
  height_ = spec.height;
  FramebufferHolderBase::initialize(spec);
}

Framebuffer* DelayFramebufferHolder::requestFramebuffer(std::uint64_t timestamp) {
  currentTimestamp_ = timestamp;
  currentFrame_.reset();
  std::unique_ptr<Frame> frame = buffer_.acquire();
  if (!frame->isReusable(width_, height_)) frame = std::make_unique<Frame>();
  frame->initialize(width_, height_, format_, fallbackFormat_);
  if (!frame->initialized) return nullptr;
  currentFrame_ = std::move(frame);
  glViewport(0, 0, width_, height_);
  return &currentFrame_->framebuffer;
}

void DelayFramebufferHolder::releaseFramebuffer() {
  // The move empties `currentFrame_`, so a second release, or one after a failed request, files
  // nothing.
  if (currentFrame_) buffer_.addCreatedItem(currentTimestamp_, std::move(currentFrame_));
}

void DelayFramebufferHolder::releaseGLObjects() {
  currentFrame_.reset();
  buffer_.clear();
  buffer_.releaseSpares();
  renderTextureOrphaned_ = true;
}

std::uint64_t DelayFramebufferHolder::setRenderFrame(std::uint64_t timestamp) {
  if (!initialized_) {
    LogMessage(LogLevel::Debug)
        << "camera::DelayFramebufferHolder::setRenderFrame(): holder not initialized";
    return 0;
  }
  std::uint64_t chosen = 0;
  const bool found = buffer_.request(timestamp, [&](const auto& element) {
    // Adopted before the assignment below drops this reference, since the maker deletes nothing
    // more. The exchange does this once for each orphaning.
    if (renderTextureOrphaned_.exchange(false) && renderTexture_) renderTexture_->adopt();
    renderTexture_ = element.item->texture;
    chosen = element.timestamp;
  });
  if (!found) {
    LogMessage(LogLevel::Debug) << "camera::DelayFramebufferHolder::setRenderFrame(): item invalid";
  }
  return chosen;
}

}  // namespace camera
