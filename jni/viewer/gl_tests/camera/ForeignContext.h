#pragma once

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <memory>

#include "camera/ObjectSet.h"
#include "host/GLSurface.h"

namespace camera {

/// A real context of another GL user, such as another library or an app's own GL work, of a share
/// group of its own, which the engine never drew in. Its objects take the small numbers that the
/// engine's take in the view's group, and it keeps some of them bound. It is made current where it
/// is made, and every call belongs to that thread, with the context still current there.
class ForeignContext {
 public:
  static constexpr int kTextures = 64;
  static constexpr int kBuffers = 8;
  static constexpr int kPrograms = 8;
  /// Each with a renderbuffer of its own.
  static constexpr int kFramebuffers = 32;
  static constexpr GLsizeiptr kBufferBytes = 48;

  ForeignContext() : surface_(std::make_unique<host::GLSurface>(1, 1)) {
    surface_->makeCurrent();
    context_ = eglGetCurrentContext();
    makeObjects();
    bind();
  }

  ~ForeignContext() { host::GLSurface::releaseCurrent(); }

  ForeignContext(const ForeignContext&) = delete;
  ForeignContext& operator=(const ForeignContext&) = delete;

  /// As EGL knows it.
  EGLContext context() const { return context_; }

  /// What `intactObjects` counts where all is well.
  static int all() { return kTextures + kBuffers + kPrograms + kFramebuffers; }

  /// How many of its objects are still what it made: textures and framebuffers read back in their
  /// colours, buffers of their size, programs. Its bindings stay as they are.
  int intactObjects() const {
    int intact = objects_.buffersAsMade();
    intact += objects_.programsAlive();
    intact += objects_.texturesAsMade();
    intact += objects_.framebuffersAsMade();
    bind();
    return intact;
  }

  /// Whether its bindings, and the value of the last vertex attribute, are as it left them.
  bool keepsItsBindings() const {
    std::array<GLfloat, 4> value{};
    glGetVertexAttribfv(lastAttribute(), GL_CURRENT_VERTEX_ATTRIB, value.data());
    return integer(GL_TEXTURE_BINDING_2D) == objects_.textures().front() &&
           integer(GL_ACTIVE_TEXTURE) == GL_TEXTURE0 &&
           integer(GL_ARRAY_BUFFER_BINDING) == objects_.buffers().front() &&
           integer(GL_FRAMEBUFFER_BINDING) == objects_.framebuffers().front() &&
           integer(GL_RENDERBUFFER_BINDING) == objects_.renderbuffers().front() &&
           value == kAttributeValue && glGetError() == GL_NO_ERROR;
  }

 private:
  /// Where the engine's mark keeps its value in a context of its own.
  static constexpr std::array<GLfloat, 4> kAttributeValue{0.25F, -3, 9, 1};

  static host::Rgba colourOf(int i) {
    return {static_cast<std::uint8_t>(3 * i + 1), static_cast<std::uint8_t>(200 - i), 33, 255};
  }

  /// RGBA4 holds it exactly: each channel is a multiple of 17.
  static host::Rgba framebufferColourOf(int i) {
    constexpr int kStep = 17;
    constexpr int kLevels = 16;
    return {static_cast<std::uint8_t>(kStep * (i % kLevels)),
            static_cast<std::uint8_t>(kStep * (i / kLevels + 3)), 170, 255};
  }

  static GLuint integer(GLenum what) {
    GLint value = 0;
    glGetIntegerv(what, &value);
    return static_cast<GLuint>(value);
  }

  static GLuint lastAttribute() { return integer(GL_MAX_VERTEX_ATTRIBS) - 1; }

  void makeObjects() {
    objects_.makeTextures(kTextures);
    objects_.makeBuffers(kBuffers);
    objects_.makePrograms(kPrograms);
    objects_.makeFramebuffers(kFramebuffers);
    glVertexAttrib4fv(lastAttribute(), kAttributeValue.data());
  }

  void bind() const {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, objects_.textures().front());
    glBindBuffer(GL_ARRAY_BUFFER, objects_.buffers().front());
    glBindFramebuffer(GL_FRAMEBUFFER, objects_.framebuffers().front());
    glBindRenderbuffer(GL_RENDERBUFFER, objects_.renderbuffers().front());
  }

  const std::unique_ptr<host::GLSurface> surface_;
  EGLContext context_ = EGL_NO_CONTEXT;
  ObjectSet objects_{colourOf, kBufferBytes, framebufferColourOf};
};

}  // namespace camera
