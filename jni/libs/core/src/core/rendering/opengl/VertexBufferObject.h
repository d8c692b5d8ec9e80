#pragma once

#include <cstddef>

#include "core/rendering/opengl/GLName.h"

namespace core::rendering::opengl {

/// A GL buffer of vertices (GL_ARRAY_BUFFER) or indices (GL_ELEMENT_ARRAY_BUFFER). Sizes and
/// offsets are in bytes. Without a current context nothing is bound or transferred.
class VertexBufferObject {
 public:
  VertexBufferObject(GLenum target, GLenum usage) : target_(target), usage_(usage) {}
  VertexBufferObject(const void* data, std::size_t size, GLenum target, GLenum usage)
      : VertexBufferObject(target, usage) {
    setData(data, size);
  }

  GLuint name() const { return name_.get(); }
  std::size_t size() const { return size_; }
  /// The contents went with their context. setData makes the buffer anew.
  bool isLost() const { return name_.isLost(); }

  void bind() const { bindName(name()); }
  void unbind() const { bindName(0); }

  /// With null for `data` the contents are undefined. Leaves the buffer bound.
  void setData(const void* data, std::size_t size);
  /// Throws when the range passes the size last set. Leaves the buffer bound.
  void updateData(std::size_t offset, const void* data, std::size_t size);

 private:
  bool bindName(GLuint name) const;

  GLName name_ = GLName::generate(GLName::Kind::Buffer);
  GLenum target_;
  GLenum usage_;
  std::size_t size_ = 0;
};

}  // namespace core::rendering::opengl
