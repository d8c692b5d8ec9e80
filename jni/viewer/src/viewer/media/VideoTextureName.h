#pragma once

#include <GLES2/gl2.h>

#include <mutex>

#include "core/rendering/opengl/GLName.h"

namespace core::rendering::opengl {

/// The GL name of a video's external texture. The engine makes it, on the render thread, for Java
/// to fill, and deletes it as any name of its own (`GLName`): dropped on the render thread it goes
/// at once, dropped on another at that thread's next frame, and after a loss it is given up. Any
/// thread may ask for it and drop it.
class VideoTextureName {
 public:
  /// 0 while there is none.
  GLuint get() const;
  /// Makes a name where there is none, and gives it; else, or without a real context, 0.
  GLuint makeIfNone();
  void drop();

 private:
  mutable std::mutex mutex_;
  GLName name_;
};

}  // namespace core::rendering::opengl
