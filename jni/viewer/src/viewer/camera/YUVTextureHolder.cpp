#include "viewer/camera/YUVTextureHolder.h"

#include <utility>

#include "core/rendering/opengl/RealContext.h"
#include "ostrium/log/Failure.h"
#include "ostrium/util/CheckedSize.h"

namespace camera {
namespace {

using core::rendering::opengl::GLContext;
using core::rendering::opengl::Texture;
using core::util::ImageData;
using core::util::PixelFormat;

std::size_t nv21Bytes(int width, int height) {
  const auto halfBytes = zembrit::util::checkedSize(width, height, 3);
  if (width < 2 || height < 2 || !halfBytes) {
    throwLoggedRuntimeError("camera::YUVTextureHolder::YUVTextureHolder(): illegal frame size");
  }
  return *halfBytes / 2;
}

/// For an upload, which only reads.
ImageData viewOf(int width, int height, PixelFormat format, const unsigned char* pixels) {
  ImageData view;
  view.assign(width, height, format, const_cast<unsigned char*>(pixels), false);
  return view;
}

/// The thread's GLContext where it stands for the real context that is current, as the manager's
/// does from `initialize` on. None where the thread has none of its own, nor in a real context that
/// the manager has not been set up in, as after a loss, or another GL user's.
std::shared_ptr<GLContext> contextOfInitialize() {
  std::shared_ptr<GLContext> context = GLContext::current();
  return context && context->standsForRealContext() ? context : nullptr;
}

}  // namespace

YUVTextureHolder::YUVTextureHolder(int width, int height)
    : width_(width), height_(height), frameBytes_(nv21Bytes(width, height)) {
  if (!contextOfInitialize()) {
    // Before the manager is initialized, or before it is again after a lost context.
    waitsForAFrame_ = core::rendering::opengl::hasCurrentRealContext();
    return;
  }
  makeTextures();
  lumaTexture_->upload({width, height, PixelFormat::X8});
  chromaTexture_->upload({width / 2, height / 2, PixelFormat::X8X8});
}

void YUVTextureHolder::makeTextures() {
  lumaTexture_ = std::make_unique<Texture>(GL_LINEAR, GL_LINEAR);
  chromaTexture_ = std::make_unique<Texture>(GL_LINEAR, GL_LINEAR);
}

bool YUVTextureHolder::hasTextureNames() const {
  return lumaTexture_ && chromaTexture_ && lumaTexture_->name() != 0 && chromaTexture_->name() != 0;
}

void YUVTextureHolder::setupYUVFrame(std::span<const unsigned char> nv21) {
  if (!waitsForAFrame_ && !hasTextureNames()) {
    throwLoggedRuntimeError("camera::YUVTextureHolder::setupYUVFrame(): illegal texture name");
  }
  if (nv21.size() < frameBytes_) {
    throwLoggedRuntimeError("camera::YUVTextureHolder::setupYUVFrame(): the frame is too short");
  }
  const auto context = contextOfInitialize();
  if (!context) {
    throwLoggedRuntimeError(
        "camera::YUVTextureHolder::setupYUVFrame(): the GL context is not the one of "
        "initialize()");
  }
  if (std::exchange(waitsForAFrame_, false)) makeTextures();
  const auto chroma = nv21.subspan(static_cast<std::size_t>(width_) * height_);
  lumaTexture_->upload(GL_TEXTURE0, viewOf(width_, height_, PixelFormat::X8, nv21.data()));
  chromaTexture_->upload(GL_TEXTURE1,
                         viewOf(width_ / 2, height_ / 2, PixelFormat::X8X8, chroma.data()));
  context->activeTexture(GL_TEXTURE0);
}

}  // namespace camera
