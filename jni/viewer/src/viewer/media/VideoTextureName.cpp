#include "viewer/media/VideoTextureName.h"

#include <utility>

namespace core::rendering::opengl {

GLuint VideoTextureName::get() const {
  const std::lock_guard lock(mutex_);
  return name_.get();
}

GLuint VideoTextureName::makeIfNone() {
  const std::lock_guard lock(mutex_);
  if (name_.get() != 0) return 0;
  name_ = GLName::generate(GLName::Kind::Texture);
  return name_.get();
}

void VideoTextureName::drop() {
  GLName dropped;
  {
    const std::lock_guard lock(mutex_);
    dropped = std::move(name_);
  }
  // It dies here, outside the lock, as GL may be called to delete it.
}

}  // namespace core::rendering::opengl
