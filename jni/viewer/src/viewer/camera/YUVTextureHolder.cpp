#include "viewer/camera/YUVTextureHolder.h"

#include "ostrium/log/Failure.h"
#include "ostrium/util/CheckedSize.h"

namespace camera {
namespace {

using core::rendering::opengl::GLContext;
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

}  // namespace

YUVTextureHolder::YUVTextureHolder(int width, int height)
    : width_(width), height_(height), frameBytes_(nv21Bytes(width, height)) {
  // Before the manager is initialized, storage is left to the first frame.
  if (!GLContext::current()) return;
  lumaTexture_.upload({width, height, PixelFormat::X8});
  chromaTexture_.upload({width / 2, height / 2, PixelFormat::X8X8});
  mark_.emplace();
}

YUVTextureHolder::~YUVTextureHolder() {
  if (!mark_ || !mark_->isStale()) return;
  lumaTexture_.abandon();
  chromaTexture_.abandon();
}

void YUVTextureHolder::setupYUVFrame(std::span<const unsigned char> nv21) {
  if (lumaTexture_.name() == 0 || chromaTexture_.name() == 0) {
    throwLoggedRuntimeError("camera::YUVTextureHolder::setupYUVFrame(): illegal texture name");
  }
  if (nv21.size() < frameBytes_) {
    throwLoggedRuntimeError("camera::YUVTextureHolder::setupYUVFrame(): the frame is too short");
  }
  // Made before its thread had a GLContext, the holder takes the first one that it uploads in.
  if (!mark_ && GLContext::current()) {
    lumaTexture_.adopt();
    chromaTexture_.adopt();
    mark_.emplace();
  }
  const auto chroma = nv21.subspan(static_cast<std::size_t>(width_) * height_);
  lumaTexture_.upload(GL_TEXTURE0, viewOf(width_, height_, PixelFormat::X8, nv21.data()));
  chromaTexture_.upload(GL_TEXTURE1,
                        viewOf(width_ / 2, height_ / 2, PixelFormat::X8X8, chroma.data()));
  GLContext::requireCurrent()->activeTexture(GL_TEXTURE0);
}

}  // namespace camera
