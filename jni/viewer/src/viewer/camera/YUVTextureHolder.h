#pragma once

#include <memory>
#include <span>

#include "core/rendering/opengl/Texture.h"

namespace camera {

/// Puts NV21 frames where a CameraRenderManager looks for them. For the camera thread, with its
/// context current.
class YUVTextureHolder {
 public:
  /// Throws for a frame that has no chroma sample or fits no buffer. Where the thread has no
  /// GLContext that stands for the real context, the textures are made at the first frame.
  YUVTextureHolder(int width, int height);
  YUVTextureHolder(const YUVTextureHolder&) = delete;
  YUVTextureHolder& operator=(const YUVTextureHolder&) = delete;

  /// Uploads the frame, and leaves luma bound on unit 0 and chroma on unit 1. Throws when it has
  /// fewer than width * height * 3 / 2 bytes, and where the real context is no longer the one that
  /// the thread's GLContext stands for: then nothing changes in GL.
  void setupYUVFrame(std::span<const unsigned char> nv21);

 private:
  /// Under the thread's GLContext, which records where their names belong.
  void makeTextures();
  bool hasTextureNames() const;

  const int width_;
  const int height_;
  const std::size_t frameBytes_;
  std::unique_ptr<core::rendering::opengl::Texture> lumaTexture_;
  std::unique_ptr<core::rendering::opengl::Texture> chromaTexture_;
  /// A name made without such a GLContext would tell nothing of the real context that it is of, so
  /// the textures wait for the first frame. Without any real context they are not made at all.
  bool waitsForAFrame_ = false;
};

}  // namespace camera
