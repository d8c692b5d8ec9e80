#pragma once

#include <span>

#include "core/rendering/opengl/Texture.h"

namespace camera {

/// Puts NV21 frames where a CameraRenderManager looks for them. For the camera thread, with its
/// context current.
class YUVTextureHolder {
 public:
  /// Throws for a frame that has no chroma sample or fits no buffer. Where the thread's GLContext
  /// does not stand for the real context, the textures get their storage at the first frame.
  YUVTextureHolder(int width, int height);
  YUVTextureHolder(const YUVTextureHolder&) = delete;
  YUVTextureHolder& operator=(const YUVTextureHolder&) = delete;

  /// Uploads the frame, and leaves luma bound on unit 0 and chroma on unit 1. Throws when it has
  /// fewer than width * height * 3 / 2 bytes, and where the real context is no longer the one that
  /// the thread's GLContext stands for: then nothing reaches GL.
  void setupYUVFrame(std::span<const unsigned char> nv21);

 private:
  const int width_;
  const int height_;
  const std::size_t frameBytes_;
  core::rendering::opengl::Texture lumaTexture_{GL_LINEAR, GL_LINEAR};
  core::rendering::opengl::Texture chromaTexture_{GL_LINEAR, GL_LINEAR};
  /// Until the first upload, where the textures' names were made without a GLContext that could
  /// vouch for them. That upload's context takes them over.
  bool unowned_ = false;
};

}  // namespace camera
