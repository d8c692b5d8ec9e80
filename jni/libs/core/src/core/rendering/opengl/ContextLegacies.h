#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace core::rendering::opengl {

class GLContext;

/// What contexts dropped out of reach of their real context left to delete, and the live contexts
/// that may do it: those alive when a legacy is left, and those enlisted before any has looked at
/// it, each of which looks at it once. For any thread. Its lock is held while `claim` asks the
/// contexts' marks, and never while a legacy dies.
class ContextLegacies {
 public:
  /// Whether anything is left, for the quick check of every frame.
  static bool anyLeft();
  /// A context that has been current, and so may inherit from now on, and also what was left
  /// before that no context has looked at yet.
  static void enlist(const std::weak_ptr<GLContext>& context);
  /// Leaves `legacy` to the enlisted contexts that live now, but itself, which looks at no legacy
  /// any more. With none, or once all have died without looking, it waits for the next context to
  /// be enlisted; of the legacies that wait, the newest few are kept, and the others die.
  static void leave(std::shared_ptr<GLContext> legacy);
  /// Asks `inherits` about each legacy that `heir` has not looked at yet, once. Returns those that
  /// it answered true for, which no other context will see. A legacy that some context has looked
  /// at, and every other has looked at or died before, is dropped.
  static std::vector<std::shared_ptr<GLContext>> claim(
      const GLContext& heir, const std::function<bool(const GLContext&)>& inherits);
  /// Drops the legacies that no context alive can take any more.
  static void forgetTheDead();
};

}  // namespace core::rendering::opengl
