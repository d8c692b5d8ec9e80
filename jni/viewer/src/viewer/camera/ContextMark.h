#pragma once

#include "core/rendering/opengl/Framebuffer.h"
#include "core/rendering/opengl/Renderbuffer.h"

namespace camera {

/// Tells whether the real context that is current is the one in which the mark was made.
///
/// After a context is lost the thread's GLContext still stands for it, and the new real context
/// hands out the same names for other objects; even an EGL handle can come back for a new context.
/// Contexts share no framebuffers, so a framebuffer that is still there, with a renderbuffer of a
/// size that nothing else makes attached to it, can only be the mark's own.
class ContextMark {
 public:
  /// In the current context, whose framebuffer and renderbuffer bindings become 0.
  ContextMark();

  /// Asks the real context; the engine's view of it may be out of date. Changes no GL state.
  bool isInCurrentContext() const;

 private:
  core::rendering::opengl::Renderbuffer renderbuffer_;
  core::rendering::opengl::Framebuffer framebuffer_;
};

}  // namespace camera
