#include "core/rendering/opengl/ContextMark.h"

#include <atomic>
#include <cstdint>

#include "core/rendering/opengl/RealContext.h"
#include "core/rendering/opengl/SteadyRealContext.h"

namespace core::rendering::opengl {
namespace {

constexpr GLenum kMarkFormat = GL_RGBA4;

/// The sides of a mark's renderbuffer carry its serial number, so that no other mark that comes to
/// sit at its number in the group passes for it: after a loss, new contexts hand the old numbers
/// out again. Both sides are odd, which no power-of-two target or camera frame is, and above the
/// 1 x 1 of an app's stand-ins: 3, 5, ... 257, at most 132 KB of RGBA4.
constexpr GLsizei kSmallestSide = 3;
constexpr std::uint32_t kSidesEach = 128;
/// Marks whose serials differ by less are told apart. Two are mistaken for each other only where
/// both sit at one number in one group: the older one was never released while this many marks,
/// one at each `initialize` of a camera and one at each surface of a renderer in the process, were
/// made after it, which takes thousands of resumes of an app that keeps a stale manager all along.
constexpr std::uint32_t kSerialsToldApart = kSidesEach * kSidesEach;

/// Floats hold whole numbers below this exactly, so each mark's serial number reads back as it was.
constexpr std::uint32_t kSerials = 1U << 24;
/// Around the serial number, what no app gives an attribute that it leaves unused.
constexpr GLfloat kValueTag = -7321.25F;
constexpr GLfloat kValueEnd = 0.375F;
/// What a new context holds, and what a released mark leaves behind.
constexpr std::array<GLfloat, 4> kDefaultValue{0, 0, 0, 1};

std::atomic<std::uint32_t> lastSerial{0};

struct MarkSize {
  GLsizei width;
  GLsizei height;
};

/// Repeats only once the serials have gone round `kSerialsToldApart`.
MarkSize sizeOf(std::uint32_t serial) {
  const std::uint32_t step = serial % kSerialsToldApart;
  const auto side = [](std::uint32_t index) {
    return kSmallestSide + 2 * static_cast<GLsizei>(index);
  };
  return {side(step % kSidesEach), side(step / kSidesEach)};
}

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

ContextMark::ContextMark(Parts parts) : serial_(++lastSerial) {
  const BindingsKept kept;
  glGenRenderbuffers(1, &renderbuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer_);
  const MarkSize size = sizeOf(serial_);
  glRenderbufferStorage(GL_RENDERBUFFER, kMarkFormat, size.width, size.height);
  // Without a framebuffer and a value, `find` answers no more than the group.
  if (parts == Parts::GroupOnly) return;
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer_);

  // The last attribute: programs of the engine bind theirs from 0 up.
  const GLint attributes = glInteger(GL_MAX_VERTEX_ATTRIBS);
  if (attributes <= 0) return;
  attribute_ = static_cast<GLuint>(attributes - 1);
  value_ = {kValueTag, static_cast<GLfloat>(serial_ % kSerials), kValueEnd, 1};
  glVertexAttrib4fv(attribute_, value_.data());
}

ContextMark::Found ContextMark::find() const {
  // Asked first, as GL would have to be called without a context to learn that there is none.
  if (!hasCurrentRealContext() || isReleased()) return {};
  if (const auto kept = SteadyRealContext::answerOf(serial_)) return *kept;
  const Found found = ask();
  SteadyRealContext::keep(serial_, found);
  return found;
}

ContextMark::Found ContextMark::ask() const {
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
  const MarkSize size = sizeOf(serial_);
  return renderbufferParameter(GL_RENDERBUFFER_WIDTH) == size.width &&
         renderbufferParameter(GL_RENDERBUFFER_HEIGHT) == size.height &&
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
