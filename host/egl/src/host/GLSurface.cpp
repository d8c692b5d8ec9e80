/*
 * Provides GLES 2 surfaces without a window, on Mesa's surfaceless EGL platform. Each GLSurface
 * owns a pbuffer and a context, and they share one display, opened at first use. A caller makes a
 * surface current, draws, ends the frame with swapBuffers and reads the pixels back; swapping and
 * reading throw if its context is not current on the calling thread. A separate function fills an
 * external texture, as a camera would on a phone, by way of an EGL image.
 */
#include "host/GLSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace host {
namespace {

void require(bool succeeded, const std::string& call) {
  if (succeeded) return;
  throw std::runtime_error("host: " + call + " failed, EGL error " + std::to_string(eglGetError()));
}

EGLDisplay openDisplay() {
  // Mesa would give ES 3.2, which accepts much that an ES 2.0 phone refuses.
  setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
  // The 0 leaves a value that is already in the environment alone, so the setting can be changed
  // from outside.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  EGLDisplay opened = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
  require(eglInitialize(opened, nullptr, nullptr), "eglInitialize");
  return opened;
}

/// Stays open until the process ends.
EGLDisplay display() {
  // Is initialised once even if several threads arrive together. If opening throws, the next call
  // tries again.
  static const EGLDisplay theDisplay = openDisplay();
  return theDisplay;
}

EGLConfig chooseConfig() {
  // clang-format off
  constexpr EGLint kWanted[] = {
      EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
      EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
      EGL_DEPTH_SIZE, 24, EGL_NONE};
  // clang-format on
  EGLConfig config = nullptr;
  EGLint count = 0;
  // The call also succeeds when no configuration matches, so the count has to be checked too. The
  // sizes asked for are minimums.
  require(eglChooseConfig(display(), kWanted, &config, 1, &count) && count == 1, "eglChooseConfig");
  return config;
}

GLint readInteger(GLenum what) {
  GLint value = 0;
  glGetIntegerv(what, &value);
  return value;
}

// Runs in the caller's context, and therefore puts the texture binding and the unpack alignment
// back as they were.
GLuint makeTexture(int width, int height, const Rgba* pixels) {
  const GLint bound = readInteger(GL_TEXTURE_BINDING_2D);
  const GLint alignment = readInteger(GL_UNPACK_ALIGNMENT);
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, sizeof(Rgba));
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glBindTexture(GL_TEXTURE_2D, bound);
  return name;
}

}  // namespace

// With `shareWith`, the two contexts see the same textures and other shared objects. Without it
// the new context has its own.
GLSurface::GLSurface(int width, int height, const GLSurface* shareWith)
    : width_(width), height_(height) {
  const EGLConfig config = chooseConfig();
  const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  surface_ = eglCreatePbufferSurface(display(), config, size);
  require(surface_ != EGL_NO_SURFACE, "eglCreatePbufferSurface");

  constexpr EGLint kVersion[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  context_ = eglCreateContext(display(), config, shareWith ? shareWith->context_ : EGL_NO_CONTEXT,
                              kVersion);
  // The destructor will not run after the throw below, so the surface has to be freed here.
  if (context_ == EGL_NO_CONTEXT) eglDestroySurface(display(), surface_);
  require(context_ != EGL_NO_CONTEXT, "eglCreateContext");
}

GLSurface::~GLSurface() {
  // EGL puts off destroying a context while it is current. Releasing it first lets it go at once,
  // though only this thread's current context is looked at.
  if (eglGetCurrentContext() == context_) releaseCurrent();
  eglDestroyContext(display(), context_);
  eglDestroySurface(display(), surface_);
}

void GLSurface::makeCurrent() const {
  require(eglMakeCurrent(display(), surface_, surface_, context_), "eglMakeCurrent");
}

void GLSurface::swapBuffers() const {
  if (eglGetCurrentContext() != context_) {
    throw std::runtime_error("host: cannot end a frame of a surface that is not current");
  }
  require(eglSwapBuffers(display(), surface_), "eglSwapBuffers");
  // EGL leaves a pbuffer alone at a swap, where a phone's window surface flushes the context. Mesa
  // gives back the storage of textures deleted in a context only once it flushes.
  glFlush();
}

void GLSurface::releaseCurrent() {
  // Also drops the other state that EGL keeps for this thread. It acts on whichever context is
  // current here, not on one surface in particular.
  eglReleaseThread();
}

void GLSurface::read(int left, int bottom, int width, int height, Rgba* pixels) const {
  if (eglGetCurrentContext() != context_) {
    throw std::runtime_error("host: cannot read a surface that is not current on this thread");
  }
  const GLint framebuffer = readInteger(GL_FRAMEBUFFER_BINDING);
  const GLint alignment = readInteger(GL_PACK_ALIGNMENT);
  // Framebuffer 0 is the pbuffer. If a framebuffer object were left bound, its pixels would be
  // read instead.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, sizeof(Rgba));
  glReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

std::vector<Rgba> GLSurface::readPixels() const {
  std::vector<Rgba> pixels(static_cast<std::size_t>(width_) * height_);
  read(0, 0, width_, height_, pixels.data());
  // GL delivers the bottom row first. Swapping rows from both ends inwards puts the top row first:
  // with a height of 5, rows 0 and 4 and rows 1 and 3 change places, and row 2 stays.
  const auto row = [&](int y) { return pixels.begin() + std::ptrdiff_t{y} * width_; };
  for (int y = 0; y < height_ / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height_ - 1 - y));
  return pixels;
}

Rgba GLSurface::pixel(int x, int y) const {
  Rgba value{};
  // Counts y from the top, as readPixels does: at a height of 480, y = 0 reads GL's row 479.
  read(x, height_ - 1 - y, 1, 1, &value);
  return value;
}

// Needs a current context, in which `name` is a texture. The pixels go into an ordinary texture
// first, because glTexImage2D does not accept the external target; an EGL image then passes its
// storage on.
void fillExternalTexture(unsigned name, int width, int height, const Rgba* pixels) {
  const auto adoptImage = reinterpret_cast<PFNGLEGLIMAGETARGETTEXTURE2DOESPROC>(
      eglGetProcAddress("glEGLImageTargetTexture2DOES"));
  const GLuint source = makeTexture(width, height, pixels);
  EGLImage image =
      eglCreateImage(display(), eglGetCurrentContext(), EGL_GL_TEXTURE_2D,
                     reinterpret_cast<EGLClientBuffer>(std::uintptr_t{source}), nullptr);
  // The image keeps the storage alive without the name. Deleting before the check also cleans up
  // when no image could be made.
  glDeleteTextures(1, &source);
  require(image != EGL_NO_IMAGE, "eglCreateImage");

  const GLint bound = readInteger(GL_TEXTURE_BINDING_EXTERNAL_OES);
  glBindTexture(GL_TEXTURE_EXTERNAL_OES, name);
  adoptImage(GL_TEXTURE_EXTERNAL_OES, image);
  glBindTexture(GL_TEXTURE_EXTERNAL_OES, bound);
  // Gives up only the handle. The external texture still holds on to the storage.
  eglDestroyImage(display(), image);
}

}  // namespace host
