#pragma once

#include "core/rendering/opengl/GLName.h"

namespace core::rendering::opengl {

/// A GL renderbuffer, to attach to a Framebuffer. Its user binds it and gives it storage.
class Renderbuffer {
 public:
  GLuint name() const { return name_.get(); }
  void bind() const { GLContext::requireCurrent()->bindRenderbuffer(name()); }

 private:
  GLName name_ = GLName::generate(GLName::Kind::Renderbuffer);
};

}  // namespace core::rendering::opengl
