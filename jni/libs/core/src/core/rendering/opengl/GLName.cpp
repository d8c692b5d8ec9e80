#include "core/rendering/opengl/GLName.h"

#include <utility>

#include "core/rendering/opengl/RealContext.h"

namespace core::rendering::opengl {

GLName::GLName(Kind kind, GLuint name) {
  record_.kind = kind;
  record_.name = name;
  const auto context = GLContext::current();
  if (!context) return;
  record_.hasCreator = true;
  record_.creator = context;
  if (kind != Kind::Framebuffer) record_.group = context->shareGroup();
}

GLName GLName::generate(Kind kind) {
  GLuint name = 0;
  if (!hasCurrentRealContext()) return {kind, name};
  if (kind == Kind::Framebuffer) glGenFramebuffers(1, &name);
  if (kind == Kind::Renderbuffer) glGenRenderbuffers(1, &name);
  if (kind == Kind::Buffer) glGenBuffers(1, &name);
  if (kind == Kind::Texture) glGenTextures(1, &name);
  if (kind == Kind::Program) name = glCreateProgram();
  forgetNewName(kind, name);
  return {kind, name};
}

void GLName::forgetNewName(Kind kind, GLuint name) {
  const auto context = GLContext::current();
  if (!context || name == 0) return;
  switch (kind) {
    case Kind::Framebuffer:
      return context->forgetNewFramebuffer(name);
    case Kind::Renderbuffer:
      return context->forgetNewRenderbuffer(name);
    case Kind::Buffer:
      return context->forgetNewBuffer(name);
    case Kind::Texture:
      return context->forgetNewTexture(name);
    case Kind::Shader:
      // No cache binds a shader.
      return;
    case Kind::Program:
      return context->forgetNewProgram(name);
  }
}

GLName& GLName::operator=(GLName&& other) noexcept {
  Record taken = std::exchange(other.record_, {});
  reset();
  record_ = std::move(taken);
  return *this;
}

bool GLName::renewIfLost() {
  if (!isLost()) return false;
  *this = generate(record_.kind);
  return true;
}

void GLName::adopt() {
  if (GLContext::current()) *this = GLName(record_.kind, std::exchange(record_.name, 0));
}

void GLName::reset() noexcept {
  const Record record = std::exchange(record_, {});
  try {
    if (record.name != 0) record.dispose();
  } catch (const std::bad_alloc&) {
    // The object then lives as long as its context.
  }
}

bool GLName::Record::isLost() const {
  if (!hasCreator) return false;
  const auto context = owner();
  return !context || context->wasBequeathed();
}

std::shared_ptr<GLContext> GLName::Record::owner() const {
  if (auto context = creator.lock()) return context;
  const auto sharers = group.lock();
  return sharers ? sharers->anyContext() : nullptr;
}

bool GLName::Record::isValidIn(GLContext& context) const {
  return !hasCreator || creator.lock().get() == &context || group.lock() == context.shareGroup();
}

bool GLName::Record::isHeldByRealContext(const GLContext& context) const {
  const ContextMark::Found found = context.findInRealContext();
  // A name made with no GLContext may come from any real context: only the very one vouches for it.
  if (!hasCreator) return found.context;
  return kind == Kind::Framebuffer ? found.framebuffers : found.group;
}

void GLName::Record::dispose() const {
  // Without a real context the thread reaches none: the deletion waits for one, as elsewhere.
  const auto current = hasCurrentRealContext() ? GLContext::current() : nullptr;
  if (current && isValidIn(*current)) {
    // Elsewhere the number may be another object's of the real context: the name is given up.
    if (isHeldByRealContext(*current)) deleteIn(*current);
  } else if (const auto context = owner()) {
    // Any context of the group may run the task, so it has to choose again.
    context->postTask(GLContext::TaskType::Destruction, [record = *this] { record.dispose(); });
  }
}

void GLName::Record::deleteIn(GLContext& context) const {
  switch (kind) {
    case Kind::Framebuffer:
      return context.deleteFramebuffer(name);
    case Kind::Renderbuffer:
      return context.deleteRenderbuffer(name);
    case Kind::Buffer:
      return context.deleteVertexBufferObject(name);
    case Kind::Texture:
      return context.deleteTexture(name);
    case Kind::Shader:
      return glDeleteShader(name);
    case Kind::Program:
      return context.deleteShaderProgram(name);
  }
}

}  // namespace core::rendering::opengl
