#pragma once

#include <optional>
#include <span>

#include "core/rendering/opengl/Texture.h"
#include "viewer/camera/ContextMark.h"

namespace camera {

/// Puts NV21 frames where a CameraRenderManager looks for them. For the camera thread, with its
/// context current.
class YUVTextureHolder {
 public:
  /// Throws for a frame that has no chroma sample or fits no buffer.
  YUVTextureHolder(int width, int height);
  /// After a lost context its textures are dropped unused: the thread's GLContext may still stand
  /// for the dead context, and deleting them would delete the new context's objects of those names.
  ~YUVTextureHolder();
  YUVTextureHolder(const YUVTextureHolder&) = delete;
  YUVTextureHolder& operator=(const YUVTextureHolder&) = delete;

  /// Uploads the frame, and leaves luma bound on unit 0 and chroma on unit 1. Throws when it has
  /// fewer than width * height * 3 / 2 bytes.
  void setupYUVFrame(std::span<const unsigned char> nv21);

 private:
  const int width_;
  const int height_;
  const std::size_t frameBytes_;
  core::rendering::opengl::Texture lumaTexture_{GL_LINEAR, GL_LINEAR};
  core::rendering::opengl::Texture chromaTexture_{GL_LINEAR, GL_LINEAR};
  /// Made with the textures' storage, or at the first upload, where a context is current.
  std::optional<ContextMark> mark_;
};

}  // namespace camera
