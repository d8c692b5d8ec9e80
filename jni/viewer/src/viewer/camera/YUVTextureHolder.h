#pragma once

#include <span>

#include "core/rendering/opengl/Texture.h"

namespace camera {

/// Puts NV21 frames where a CameraRenderManager looks for them. For the camera thread, with its
/// context current.
class YUVTextureHolder {
 public:
  /// Throws for a frame that has no chroma sample or fits no buffer.
  YUVTextureHolder(int width, int height);

  /// Uploads the frame, and leaves luma bound on unit 0 and chroma on unit 1. Throws when it has
  /// fewer than width * height * 3 / 2 bytes.
  void setupYUVFrame(std::span<const unsigned char> nv21);

 private:
  const int width_;
  const int height_;
  const std::size_t frameBytes_;
  core::rendering::opengl::Texture lumaTexture_{GL_LINEAR, GL_LINEAR};
  core::rendering::opengl::Texture chromaTexture_{GL_LINEAR, GL_LINEAR};
};

}  // namespace camera
