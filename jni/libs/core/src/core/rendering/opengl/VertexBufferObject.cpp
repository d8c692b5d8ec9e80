/*
 * Binds and fills a GL buffer through the current context, and checks partial updates against the
 * size last set.
 */
#include "core/rendering/opengl/VertexBufferObject.h"

#include "ostrium/log/Failure.h"

namespace core::rendering::opengl {

bool VertexBufferObject::bindName(GLuint name) const {
  const auto context = GLContext::current();
  if (context) context->bindBuffer(target_, name);
  return context != nullptr;
}

void VertexBufferObject::setData(const void* data, std::size_t size) {
  name_.renewIfLost();
  if (bindName(name())) glBufferData(target_, static_cast<GLsizeiptr>(size), data, usage_);
  // Recorded even when there is no context to take the data, so updateData checks its ranges
  // against it all the same.
  size_ = size;
}

void VertexBufferObject::updateData(std::size_t offset, const void* data, std::size_t size) {
  const bool bound = !isLost() && bindName(name());
  // Subtracting avoids the overflow that offset + size could have. With 100 bytes set and an
  // offset of 60, at most 40 fit.
  if (offset > size_ || size > size_ - offset) {
    throwLoggedRuntimeError(
        "core::rendering::opengl::VertexBufferObject::updateData(): size exceeded");
  }
  if (!bound) return;
  glBufferSubData(target_, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size), data);
}

}  // namespace core::rendering::opengl
