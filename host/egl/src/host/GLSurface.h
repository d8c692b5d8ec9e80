#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace host {

/// Red, green, blue, alpha.
using Rgba = std::array<std::uint8_t, 4>;

/// Stands in for an app's GL view: a real OpenGL ES 2.0 context that draws, in software and without
/// a display, into RGBA pixels with 24 bits of depth. Failures throw std::runtime_error.
class GLSurface {
 public:
  /// With `shareWith`, the two contexts share textures, buffers and programs, as those of a camera
  /// thread and a render thread must. The new context is not current yet.
  GLSurface(int width, int height, const GLSurface* shareWith = nullptr);
  ~GLSurface();
  GLSurface(const GLSurface&) = delete;
  GLSurface& operator=(const GLSurface&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }

  /// On the calling thread. The context must not be current on another.
  void makeCurrent() const;
  /// Leaves the calling thread without a context.
  static void releaseCurrent();
  /// Ends a frame as a phone's view does after each onDrawFrame, which flushes the context. The
  /// context must be current; what has been drawn may be read before, not after.
  void swapBuffers() const;

  /// What has been drawn, top row first. The context must be current; its state stays as it is.
  std::vector<Rgba> readPixels() const;
  /// One pixel, counted from the top left.
  Rgba pixel(int x, int y) const;

 private:
  void read(int left, int bottom, int width, int height, Rgba* pixels) const;

  int width_;
  int height_;
  void* surface_;
  void* context_;
};

/// Does what a video decoder does: gives a GL_TEXTURE_EXTERNAL_OES texture of the current context a
/// picture, whose first row is at t = 0. The context's state stays as it is.
void fillExternalTexture(unsigned name, int width, int height, const Rgba* pixels);

}  // namespace host
