#include "core/rendering/opengl/ContextMark.h"

#include <atomic>
#include <cstdint>

#include "core/rendering/opengl/RealContext.h"

namespace core::rendering::opengl {
namespace {

/// Odd, so that no power-of-two target or camera frame has it.
constexpr GLsizei kMarkWidth = 3;
constexpr GLsizei kMarkHeight = 5;
constexpr GLenum kMarkFormat = GL_RGBA4;

/// Floats hold whole numbers below this exactly, so each mark's serial number reads back as it was.
constexpr std::uint32_t kSerials = 1U << 24;
/// Around the serial number, what no app gives an attribute that it leaves unused.
constexpr GLfloat kValueTag = -7321.25F;
constexpr GLfloat kValueEnd = 0.375F;
/// What a new context holds, and what a released mark leaves behind.
constexpr std::array<GLfloat, 4> kDefaultValue{0, 0, 0, 1};

std::atomic<std::uint32_t> lastSerial{0};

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

ContextMark::ContextMark() {
  const BindingsKept kept;
  glGenRenderbuffers(1, &renderbuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, kMarkFormat, kMarkWidth, kMarkHeight);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer_);

  // The last attribute: programs of the engine bind theirs from 0 up.
  const GLint attributes = glInteger(GL_MAX_VERTEX_ATTRIBS);
  if (attributes <= 0) return;
  attribute_ = static_cast<GLuint>(attributes - 1);
  const auto serial = static_cast<GLfloat>(++lastSerial % kSerials);
  value_ = {kValueTag, serial, kValueEnd, 1};
  glVertexAttrib4fv(attribute_, value_.data());
}

ContextMark::Found ContextMark::find() const {
  // Asked first, as GL would have to be called without a context to learn that there is none.
  if (!hasCurrentRealContext()) return {};
  if (holdsTheValue()) return {true, true, true};
  if (!holdsTheRenderbuffer()) return {};
  return {false, holdsTheFramebuffer(), true};
}

void ContextMark::release() {
  const Found found = find();
  if (found.context) glVertexAttrib4fv(attribute_, kDefaultValue.data());
  // Raw deletions, as the engine never bound these through its cache.
  if (found.framebuffers) glDeleteFramebuffers(1, &framebuffer_);
  if (found.group) glDeleteRenderbuffers(1, &renderbuffer_);
  renderbuffer_ = framebuffer_ = 0;
  value_ = {};
}

bool ContextMark::holdsTheValue() const {
  if (value_[0] != kValueTag) return false;
  std::array<GLfloat, 4> value{};
  glGetVertexAttribfv(attribute_, GL_CURRENT_VERTEX_ATTRIB, value.data());
  return value == value_;
}

bool ContextMark::holdsTheRenderbuffer() const {
  // Binding a name that is none would make one.
  if (!glIsRenderbuffer(renderbuffer_)) return false;
  const BindingsKept kept;
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer_);
  return renderbufferParameter(GL_RENDERBUFFER_WIDTH) == kMarkWidth &&
         renderbufferParameter(GL_RENDERBUFFER_HEIGHT) == kMarkHeight &&
         renderbufferParameter(GL_RENDERBUFFER_INTERNAL_FORMAT) == kMarkFormat;
}

bool ContextMark::holdsTheFramebuffer() const {
  if (!glIsFramebuffer(framebuffer_)) return false;
  const BindingsKept kept;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // The name is asked for only where there is one: GL refuses the question otherwise.
  return attachmentParameter(GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) == GL_RENDERBUFFER &&
         attachmentParameter(GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME) ==
             static_cast<GLint>(renderbuffer_);
}

}  // namespace core::rendering::opengl
