#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>

namespace core::rendering::opengl {

/// Tells what the real context that is current holds of the objects made where the mark was made.
///
/// After a context is lost its GLContext still stands for it, and a new real context hands out the
/// same names for other objects; even an EGL handle can come back for a new context. So the mark
/// leaves three things in the real context, each of which nothing else makes:
///
/// - a renderbuffer, which every context of the share group sees, of an odd size that tells the
///   mark from the others made in the process;
/// - a framebuffer holding that renderbuffer. As GL ES has it, drivers share no framebuffers
///   within a group; Mesa shares them all. The mark finds out which holds here;
/// - a value of a generic vertex attribute that no program reads, which is state of the one context
///   alone: a newer mark in the same context takes it over.
///
/// Without a real context every question answers false. The mark keeps the real bindings as they
/// were, so the engine's cache stays right.
class ContextMark {
 public:
  /// Each implies the next.
  struct Found {
    /// The very context that the mark was made in, whose state a GLContext caches.
    bool context = false;
    /// Its framebuffers: the context itself, or one sharing them with it.
    bool framebuffers = false;
    /// What a share group shares: textures, buffers, programs, shaders and renderbuffers.
    bool group = false;
  };

  enum class Parts {
    /// All three.
    All,
    /// The renderbuffer alone, for a context that the engine trusts while it lives and that makes
    /// no framebuffers: it tells a context that inherits from it whether it shares the group, and
    /// asks the app for no attribute. It never finds the very context, nor framebuffers.
    GroupOnly,
  };

  /// In the real context that is current.
  explicit ContextMark(Parts parts = Parts::All);
  /// Leaves its names and its value to `release`: only the real context can tell whose they are.
  ~ContextMark() = default;
  ContextMark(const ContextMark&) = delete;
  ContextMark& operator=(const ContextMark&) = delete;

  /// Asks the real context; the engine's view of it may be out of date. Changes no GL state. Within
  /// a `SteadyRealContext` GL is asked once.
  Found find() const;

  /// Deletes the names, and puts the attribute's value back, where `find` shows them to be the
  /// mark's own; gives up the others. Afterwards the mark finds nothing.
  void release();
  /// Whether `release` has run.
  bool isReleased() const { return renderbuffer_ == 0; }
  /// The names that the mark made; 0 once released, and the framebuffer for `Parts::All` alone.
  GLuint renderbuffer() const { return renderbuffer_; }
  GLuint framebuffer() const { return framebuffer_; }

 private:
  Found ask() const;
  bool holdsTheValue() const;
  bool holdsTheRenderbuffer() const;
  bool holdsTheFramebuffer() const;

  /// Counts the marks made in the process.
  const std::uint32_t serial_;
  GLuint renderbuffer_ = 0;
  GLuint framebuffer_ = 0;
  GLuint attribute_ = 0;
  std::array<GLfloat, 4> value_{};
};

}  // namespace core::rendering::opengl
