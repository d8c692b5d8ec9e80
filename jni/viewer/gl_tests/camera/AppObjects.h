#pragma once

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "camera/CameraThread.h"
#include "host/GLSurface.h"

namespace camera {

/// What an app makes in its contexts: textures of a colour each, buffers and programs, and on the
/// camera thread, unless it draws on screen only, framebuffers, each with a renderbuffer, whose
/// names are the first there, and the first texture bound on unit 0. Its framebuffers take the
/// numbers asked for first, as they do where the driver hands them out anew in every context.
class AppObjects {
 public:
  static constexpr int kTextures = 40;
  static constexpr int kBuffers = 10;
  static constexpr int kPrograms = 10;
  static constexpr int kFramebuffers = 5;

  explicit AppObjects(CameraThread& camera, std::vector<GLuint> framebuffers = {})
      : AppObjects(camera, std::move(framebuffers), kFramebuffers) {}

  /// An app that draws into no framebuffer of its own, so that the camera's renderbuffers and
  /// framebuffers take the first names there.
  struct OnScreenOnly {};
  AppObjects(CameraThread& camera, OnScreenOnly) : AppObjects(camera, {}, 0) {}

  /// What `alive` counts where all is well.
  int all() const { return kTextures + kBuffers + kPrograms + 2 * framebufferCount_; }
  /// Each with a renderbuffer.
  int framebuffers() const { return framebufferCount_; }

  int alive() const {
    const int onCamera = camera_.run([&] {
      return count(framebuffers_, glIsFramebuffer) + count(renderbuffers_, glIsRenderbuffer);
    });
    return count(textures_, glIsTexture) + count(buffers_, glIsBuffer) +
           count(programs_, glIsProgram) + onCamera;
  }

  /// How many textures still hold what the app put there.
  int texturesAsMade() const {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    int same = 0;
    for (int i = 0; i < kTextures; ++i) {
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[i], 0);
      host::Rgba texel{};
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());
      }
      same += texel == colourOf(i);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return same;
  }

 private:
  AppObjects(CameraThread& camera, std::vector<GLuint> framebuffers, int framebufferCount)
      : camera_(camera),
        framebufferCount_(framebufferCount),
        framebuffers_(std::move(framebuffers)) {
    framebuffers_.resize(
        std::min(framebuffers_.size(), static_cast<std::size_t>(framebufferCount_)));
    for (int i = 0; i < kTextures; ++i) {
      textures_.push_back(0);
      glGenTextures(1, &textures_.back());
      glBindTexture(GL_TEXTURE_2D, textures_.back());
      const host::Rgba texel = colourOf(i);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    for (int i = 0; i < kBuffers; ++i) {
      buffers_.push_back(0);
      glGenBuffers(1, &buffers_.back());
      glBindBuffer(GL_ARRAY_BUFFER, buffers_.back());
      glBufferData(GL_ARRAY_BUFFER, 16, nullptr, GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    for (int i = 0; i < kPrograms; ++i) programs_.push_back(glCreateProgram());
    camera_.run([&] { makeFramebuffers(); });
  }

  static host::Rgba colourOf(int i) {
    return {static_cast<std::uint8_t>(5 * i + 3), static_cast<std::uint8_t>(250 - 3 * i), 77, 255};
  }

  static int count(const std::vector<GLuint>& names, GLboolean (*isName)(GLuint)) {
    return static_cast<int>(std::count_if(names.begin(), names.end(), isName));
  }

  void makeFramebuffers() {
    framebuffers_.resize(static_cast<std::size_t>(framebufferCount_));
    for (GLuint& framebuffer : framebuffers_) {
      renderbuffers_.push_back(0);
      glGenRenderbuffers(1, &renderbuffers_.back());
      glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_.back());
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, 1, 1);
      // GL ES 2.0 makes a framebuffer of any number that is bound.
      if (framebuffer == 0) glGenFramebuffers(1, &framebuffer);
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                renderbuffers_.back());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.front());
  }

  CameraThread& camera_;
  const int framebufferCount_;
  std::vector<GLuint> textures_;
  std::vector<GLuint> buffers_;
  std::vector<GLuint> programs_;
  std::vector<GLuint> framebuffers_;
  std::vector<GLuint> renderbuffers_;
};

}  // namespace camera
