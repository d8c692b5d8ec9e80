#pragma once

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "host/GLSurface.h"
#include "ostrium/thread/ThreadPool.h"

namespace camera {

/// A thread of another GL user, such as another library or an app's own GL worker: a real context
/// of a share group of its own is current there throughout, and the engine never drew in it. Its
/// objects take the small numbers that the engine's take in the view's group, and it keeps some of
/// them bound. Every call waits for its work, and rethrows what that throws.
class ForeignThread {
 public:
  static constexpr int kTextures = 64;
  static constexpr int kBuffers = 8;
  static constexpr int kPrograms = 8;
  /// Each with a renderbuffer of its own.
  static constexpr int kFramebuffers = 32;
  static constexpr GLsizeiptr kBufferBytes = 48;

  ForeignThread() {
    run([&] {
      surface_ = std::make_unique<host::GLSurface>(1, 1);
      surface_->makeCurrent();
      context_ = eglGetCurrentContext();
      makeObjects();
      bind();
    });
  }

  ~ForeignThread() {
    run([&] {
      host::GLSurface::releaseCurrent();
      surface_.reset();
    });
  }

  ForeignThread(const ForeignThread&) = delete;
  ForeignThread& operator=(const ForeignThread&) = delete;

  template <typename Work>
  std::invoke_result_t<Work> run(Work work) {
    return thread_.addTask(work).get();
  }

  /// Its real context, as EGL knows it.
  EGLContext context() const { return context_; }

  /// What `intactObjects` counts where all is well.
  static int all() { return kTextures + kBuffers + kPrograms + kFramebuffers; }

  /// How many of its objects are still what it made: textures and framebuffers read back in their
  /// colours, buffers of their size, programs. Its bindings stay as they are.
  int intactObjects() {
    return run([&] {
      int intact = 0;
      for (int i = 0; i < kBuffers; ++i) intact += isBufferAsMade(buffers_[i]);
      for (const GLuint program : programs_) intact += glIsProgram(program) == GL_TRUE;
      GLuint reader = 0;
      glGenFramebuffers(1, &reader);
      glBindFramebuffer(GL_FRAMEBUFFER, reader);
      for (int i = 0; i < kTextures; ++i) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[i],
                               0);
        intact += glIsTexture(textures_[i]) && readsBack(colourOf(i));
      }
      glDeleteFramebuffers(1, &reader);
      for (int i = 0; i < kFramebuffers; ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[i]);
        intact += glIsFramebuffer(framebuffers_[i]) && holdsItsRenderbuffer(i) &&
                  readsBack(framebufferColourOf(i));
      }
      bind();
      return intact;
    });
  }

  /// Whether its bindings, and the value of the last vertex attribute, are as it left them.
  bool keepsItsBindings() {
    return run([&] {
      std::array<GLfloat, 4> value{};
      glGetVertexAttribfv(lastAttribute(), GL_CURRENT_VERTEX_ATTRIB, value.data());
      return integer(GL_TEXTURE_BINDING_2D) == textures_.front() &&
             integer(GL_ACTIVE_TEXTURE) == GL_TEXTURE0 &&
             integer(GL_ARRAY_BUFFER_BINDING) == buffers_.front() &&
             integer(GL_FRAMEBUFFER_BINDING) == framebuffers_.front() &&
             integer(GL_RENDERBUFFER_BINDING) == renderbuffers_.front() &&
             value == kAttributeValue && glGetError() == GL_NO_ERROR;
    });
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

  static bool readsBack(const host::Rgba& colour) {
    host::Rgba texel{};
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());
    return texel == colour;
  }

  static bool isBufferAsMade(GLuint buffer) {
    if (!glIsBuffer(buffer)) return false;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    return size == kBufferBytes;
  }

  bool holdsItsRenderbuffer(int i) const {
    GLint name = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    return static_cast<GLuint>(name) == renderbuffers_[i];
  }

  void makeObjects() {
    textures_.resize(kTextures);
    glGenTextures(kTextures, textures_.data());
    for (int i = 0; i < kTextures; ++i) {
      glBindTexture(GL_TEXTURE_2D, textures_[i]);
      const host::Rgba texel = colourOf(i);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());
    }
    buffers_.resize(kBuffers);
    glGenBuffers(kBuffers, buffers_.data());
    for (const GLuint buffer : buffers_) {
      glBindBuffer(GL_ARRAY_BUFFER, buffer);
      glBufferData(GL_ARRAY_BUFFER, kBufferBytes, nullptr, GL_STATIC_DRAW);
    }
    for (int i = 0; i < kPrograms; ++i) programs_.push_back(glCreateProgram());
    renderbuffers_.resize(kFramebuffers);
    framebuffers_.resize(kFramebuffers);
    glGenRenderbuffers(kFramebuffers, renderbuffers_.data());
    glGenFramebuffers(kFramebuffers, framebuffers_.data());
    for (int i = 0; i < kFramebuffers; ++i) {
      glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[i]);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, 1, 1);
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[i]);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                renderbuffers_[i]);
      const host::Rgba colour = framebufferColourOf(i);
      glClearColor(colour[0] / 255.F, colour[1] / 255.F, colour[2] / 255.F, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    glVertexAttrib4fv(lastAttribute(), kAttributeValue.data());
  }

  void bind() const {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.front());
    glBindBuffer(GL_ARRAY_BUFFER, buffers_.front());
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_.front());
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_.front());
  }

  std::unique_ptr<host::GLSurface> surface_;
  EGLContext context_ = EGL_NO_CONTEXT;
  std::vector<GLuint> textures_;
  std::vector<GLuint> buffers_;
  std::vector<GLuint> programs_;
  std::vector<GLuint> framebuffers_;
  std::vector<GLuint> renderbuffers_;
  zembrit::thread::ThreadPool thread_{1, "Foreign"};
};

}  // namespace camera
