#pragma once

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "host/GLSurface.h"

namespace camera {

/// The colour that the object of a kind at an index is made in.
using ColourOf = host::Rgba (*)(int index);

/// Objects that a GL user other than the engine makes and keeps, which nothing that the engine does
/// may reach: textures of a colour each, buffers of a size, programs, and framebuffers, each with
/// a renderbuffer of its own. Each kind is made, and looked at, in whichever context is current,
/// which must hold that kind's names: framebuffers in their own context, the rest in any of the
/// group. What is made leaves nothing bound.
class ObjectSet {
 public:
  /// Framebuffers are cleared to `framebufferColour` where it is given, and hold no known colour
  /// where it is not.
  ObjectSet(ColourOf textureColour, GLsizeiptr bufferBytes, ColourOf framebufferColour = nullptr)
      : textureColour_(textureColour),
        bufferBytes_(bufferBytes),
        framebufferColour_(framebufferColour) {}

  /// Each 1 x 1, at the next number that the group hands out.
  void makeTextures(int count) {
    for (int i = 0; i < count; ++i) {
      textures_.push_back(0);
      glGenTextures(1, &textures_.back());
      glBindTexture(GL_TEXTURE_2D, textures_.back());
      const host::Rgba texel = textureColour_(i);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
  }

  void makeBuffers(int count) {
    for (int i = 0; i < count; ++i) {
      buffers_.push_back(0);
      glGenBuffers(1, &buffers_.back());
      glBindBuffer(GL_ARRAY_BUFFER, buffers_.back());
      glBufferData(GL_ARRAY_BUFFER, bufferBytes_, nullptr, GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
  }

  void makePrograms(int count) {
    for (int i = 0; i < count; ++i) programs_.push_back(glCreateProgram());
  }

  /// At the `numbers` given first, as many as fit, then at the next ones that the context hands
  /// out. Each renderbuffer is 1 x 1 RGBA4.
  void makeFramebuffers(int count, std::vector<GLuint> numbers = {}) {
    numbers.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      GLuint& framebuffer = numbers[i];
      renderbuffers_.push_back(0);
      glGenRenderbuffers(1, &renderbuffers_.back());
      glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_.back());
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, 1, 1);
      // GL ES 2.0 makes a framebuffer of any number that is bound.
      if (framebuffer == 0) glGenFramebuffers(1, &framebuffer);
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                renderbuffers_.back());
      if (framebufferColour_ != nullptr) clearTo(framebufferColour_(static_cast<int>(i)));
    }
    framebuffers_.insert(framebuffers_.end(), numbers.begin(), numbers.end());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
  }

  const std::vector<GLuint>& textures() const { return textures_; }
  const std::vector<GLuint>& buffers() const { return buffers_; }
  const std::vector<GLuint>& framebuffers() const { return framebuffers_; }
  const std::vector<GLuint>& renderbuffers() const { return renderbuffers_; }

  /// How many textures, buffers and programs are still objects, whatever they hold.
  int sharedAlive() const {
    return count(textures_, glIsTexture) + count(buffers_, glIsBuffer) + programsAlive();
  }

  /// How many framebuffers and renderbuffers are still objects, whatever they hold.
  int framebuffersAlive() const {
    return count(framebuffers_, glIsFramebuffer) + count(renderbuffers_, glIsRenderbuffer);
  }

  int programsAlive() const { return count(programs_, glIsProgram); }

  /// How many textures still read back in their colours, through a framebuffer of its own.
  int texturesAsMade() const {
    GLuint reader = 0;
    glGenFramebuffers(1, &reader);
    glBindFramebuffer(GL_FRAMEBUFFER, reader);
    int same = 0;
    for (std::size_t i = 0; i < textures_.size(); ++i) {
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[i], 0);
      same += glIsTexture(textures_[i]) && readsBack(textureColour_(static_cast<int>(i)));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &reader);
    return same;
  }

  /// How many buffers are still buffers of their size. The last one looked at stays bound.
  int buffersAsMade() const {
    return static_cast<int>(std::count_if(buffers_.begin(), buffers_.end(), [&](GLuint buffer) {
      if (!glIsBuffer(buffer)) return false;
      glBindBuffer(GL_ARRAY_BUFFER, buffer);
      GLint size = 0;
      glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
      return size == bufferBytes_;
    }));
  }

  /// How many framebuffers still hold their renderbuffers, which read back in their colours: only
  /// for a set whose framebuffers were cleared. The last one looked at stays bound.
  int framebuffersAsMade() const {
    int same = 0;
    for (std::size_t i = 0; i < framebuffers_.size(); ++i) {
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[i]);
      same += glIsFramebuffer(framebuffers_[i]) && holdsRenderbuffer(renderbuffers_[i]) &&
              readsBack(framebufferColour_(static_cast<int>(i)));
    }
    return same;
  }

 private:
  static int count(const std::vector<GLuint>& names, GLboolean (*isName)(GLuint)) {
    return static_cast<int>(std::count_if(names.begin(), names.end(), isName));
  }

  static void clearTo(const host::Rgba& colour) {
    glClearColor(colour[0] / 255.F, colour[1] / 255.F, colour[2] / 255.F, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  /// Whether the bound framebuffer reads back in `colour`.
  static bool readsBack(const host::Rgba& colour) {
    host::Rgba texel{};
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());
    return texel == colour;
  }

  /// Whether the bound framebuffer has `renderbuffer` as its colour.
  static bool holdsRenderbuffer(GLuint renderbuffer) {
    GLint name = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    return static_cast<GLuint>(name) == renderbuffer;
  }

  ColourOf textureColour_;
  GLsizeiptr bufferBytes_;
  ColourOf framebufferColour_;
  std::vector<GLuint> textures_;
  std::vector<GLuint> buffers_;
  std::vector<GLuint> programs_;
  std::vector<GLuint> framebuffers_;
  std::vector<GLuint> renderbuffers_;
};

}  // namespace camera
