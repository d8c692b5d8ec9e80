#pragma once

#include <memory>

#include "core/rendering/opengl/GLName.h"

namespace camera {

/// Tells whether the real context that is current is the one in which the mark was made.
///
/// After a context is lost the thread's GLContext still stands for it, and the new real context
/// hands out the same names for other objects; even an EGL handle can come back for a new context.
/// Contexts of different share groups share no framebuffers, so a framebuffer that is still there,
/// with a renderbuffer of a size that nothing else makes attached to it, can only be the mark's
/// own.
class ContextMark {
 public:
  /// In the current context, whose framebuffer and renderbuffer bindings become 0.
  ContextMark();
  /// Deletes its names only where it can tell that they are its own.
  ~ContextMark();
  ContextMark(const ContextMark&) = delete;
  ContextMark& operator=(const ContextMark&) = delete;

  /// Asks the real context; the engine's view of it may be out of date. Changes no GL state.
  bool isInCurrentContext() const;

  /// Whether the thread's GLContext is the one that the mark was made in, or of its share group,
  /// while the real context is another: what that GLContext deletes now, of what was made with the
  /// mark, would hit the other context's objects.
  bool isStale() const;

 private:
  /// Lives as long as a GLContext that may delete the mark's names, the maker's among them.
  std::weak_ptr<core::rendering::opengl::GLContext::ShareGroup> makersGroup_;
  core::rendering::opengl::GLName renderbuffer_;
  core::rendering::opengl::GLName framebuffer_;
};

}  // namespace camera
