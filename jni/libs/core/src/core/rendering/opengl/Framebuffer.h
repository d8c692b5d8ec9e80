#pragma once

#include "core/rendering/opengl/GLName.h"
#include "core/rendering/opengl/Renderbuffer.h"
#include "core/rendering/opengl/TextureBase.h"

namespace core::rendering::opengl {

/// A GL framebuffer object. It does not own what is attached. All operations throw without a
/// current context, and all but `unbind` leave it bound.
class Framebuffer {
 public:
  Framebuffer() = default;
  Framebuffer(const Renderbuffer& renderbuffer, GLenum attachment) {
    attachRenderbuffer(renderbuffer, attachment);
  }
  Framebuffer(const TextureBase& texture, GLenum attachment) { attachTexture(texture, attachment); }
  virtual ~Framebuffer() = default;

  GLuint name() const { return name_.get(); }
  /// It went with its context; make another.
  bool isLost() const { return name_.isLost(); }

  void bind() const { GLContext::requireCurrent()->bindFramebuffer(name()); }
  /// Returns to the surface.
  static void unbind() { GLContext::requireCurrent()->bindFramebuffer(0); }

  /// GL_FRAMEBUFFER_COMPLETE when it can be drawn into.
  GLenum status() const {
    bind();
    return glCheckFramebufferStatus(GL_FRAMEBUFFER);
  }

  void attachTexture(const TextureBase& texture, GLenum attachment) {
    setTexture(attachment, texture.name());
  }
  void detachTexture(GLenum attachment) { setTexture(attachment, 0); }
  void attachRenderbuffer(const Renderbuffer& renderbuffer, GLenum attachment) {
    setRenderbuffer(attachment, renderbuffer.name());
  }
  void detachRenderbuffer(GLenum attachment) { setRenderbuffer(attachment, 0); }

 private:
  void setTexture(GLenum attachment, GLuint texture) {
    bind();
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
  }

  void setRenderbuffer(GLenum attachment, GLuint renderbuffer) {
    bind();
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
  }

  GLName name_ = GLName::generate(GLName::Kind::Framebuffer);
};

}  // namespace core::rendering::opengl
