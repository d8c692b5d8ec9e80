#pragma once

#include <memory>

#include "core/rendering/opengl/GLContext.h"

namespace core::rendering::opengl {

/// Owns the name of one GL object, and may die on any thread at any time. A name means something
/// only in the share group that made it, so:
///
/// - where a context of that group is current, the object is deleted at once, if that context can
///   tell that the real context that is current holds it, and else given up;
/// - anywhere else, deleting it is posted to that group as a destruction task;
/// - once the group's contexts have died, or been handed on, the name is lost, and is abandoned: in
///   a newer context the same number belongs to another object. A context handed on takes what is
///   posted to it along (`GLContext::bequeath`).
///
/// Contexts do not share framebuffers, so for those only the context that made them counts.
class GLName {
 public:
  enum class Kind { Framebuffer, Renderbuffer, Buffer, Texture, Shader, Program };

  GLName() = default;
  /// Takes over a name that was just made in the calling thread's context. If the thread has no
  /// GLContext, the name is later deleted in whichever is current then, where that one stands for
  /// the real context, or else dropped.
  GLName(Kind kind, GLuint name);
  /// A new name of any kind but Shader; 0 without a real context.
  static GLName generate(Kind kind);
  /// For a name that GL has just made outside `generate`: the calling thread's context and those of
  /// its group no longer take it for bound (`GLContext::forgetNewTexture`).
  static void forgetNewName(Kind kind, GLuint name);

  GLName(GLName&& other) noexcept { *this = std::move(other); }
  GLName& operator=(GLName&& other) noexcept;
  ~GLName() { reset(); }

  GLuint get() const { return record_.name; }
  bool isLost() const { return record_.isLost(); }
  /// Neither 0 nor lost.
  bool isUsable() const { return get() != 0 && !isLost(); }

  /// Replaces a lost name by a new one, and tells whether it did.
  bool renewIfLost();
  /// Makes the calling thread's context the owner. The real contexts must share the object.
  void adopt();
  void reset() noexcept;
  /// Gives the name up without deleting it: for where the context that would delete it may have
  /// another object of that name.
  void abandon() noexcept { record_ = {}; }

 private:
  struct Record {
    /// A context that was handed on stands for no real context any more.
    bool isLost() const;
    std::shared_ptr<GLContext> owner() const;
    bool isValidIn(GLContext& context) const;
    /// Whether the real context that is current still holds what the GLContext holds.
    bool isHeldByRealContext(const GLContext& context) const;
    void deleteIn(GLContext& context) const;
    void dispose() const;

    Kind kind = Kind::Texture;
    GLuint name = 0;
    bool hasCreator = false;
    std::weak_ptr<GLContext> creator;
    /// Empty for what contexts do not share.
    std::weak_ptr<GLContext::ShareGroup> group;
  };

  Record record_;
};

}  // namespace core::rendering::opengl
