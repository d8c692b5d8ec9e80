#include "viewer/camera/ContextMark.h"

namespace camera {
namespace {

using core::rendering::opengl::GLContext;
using core::rendering::opengl::GLName;

/// Odd, so that no power-of-two target or camera frame has it.
constexpr GLsizei kMarkWidth = 3;
constexpr GLsizei kMarkHeight = 5;

GLint glInteger(GLenum what) {
  GLint value = 0;
  glGetIntegerv(what, &value);
  return value;
}

/// Puts back the bindings of the real context, which its GLContext may not know.
class BindingsKept {
 public:
  ~BindingsKept() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer_);
  }

 private:
  const GLuint framebuffer_ = static_cast<GLuint>(glInteger(GL_FRAMEBUFFER_BINDING));
  const GLuint renderbuffer_ = static_cast<GLuint>(glInteger(GL_RENDERBUFFER_BINDING));
};

GLint attachmentParameter(GLenum parameter) {
  GLint value = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, parameter, &value);
  return value;
}

GLint renderbufferParameter(GLenum parameter) {
  GLint value = 0;
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, parameter, &value);
  return value;
}

}  // namespace

ContextMark::ContextMark()
    : makersGroup_(GLContext::requireCurrent()->shareGroup()),
      renderbuffer_(GLName::generate(GLName::Kind::Renderbuffer)),
      framebuffer_(GLName::generate(GLName::Kind::Framebuffer)) {
  const auto context = GLContext::requireCurrent();
  context->bindRenderbuffer(renderbuffer_.get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, kMarkWidth, kMarkHeight);
  context->bindFramebuffer(framebuffer_.get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                            renderbuffer_.get());
  context->bindFramebuffer(0);
  context->bindRenderbuffer(0);
}

ContextMark::~ContextMark() {
  if (!isStale()) return;
  framebuffer_.abandon();
  renderbuffer_.abandon();
}

bool ContextMark::isStale() const {
  const auto current = GLContext::current();
  // The maker, or a camera set up again in the same context, which took over the group.
  const auto group = makersGroup_.lock();
  return current && group && current->shareGroup() == group && !isInCurrentContext();
}

bool ContextMark::isInCurrentContext() const {
  const GLuint framebuffer = framebuffer_.get();
  const GLuint renderbuffer = renderbuffer_.get();
  // Without a real context each answers false. Binding a name that is none would make one.
  if (!glIsFramebuffer(framebuffer) || !glIsRenderbuffer(renderbuffer)) return false;
  const BindingsKept kept;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  if (attachmentParameter(GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_RENDERBUFFER) return false;
  if (attachmentParameter(GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME) !=
      static_cast<GLint>(renderbuffer)) {
    return false;
  }
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
  return renderbufferParameter(GL_RENDERBUFFER_WIDTH) == kMarkWidth &&
         renderbufferParameter(GL_RENDERBUFFER_HEIGHT) == kMarkHeight;
}

}  // namespace camera
