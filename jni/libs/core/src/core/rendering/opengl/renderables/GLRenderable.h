#pragma once

#include <memory>

#include "core/rendering/opengl/GLContext.h"
#include "core/scenegraph/AbstractRenderable.h"

namespace core::rendering::opengl::renderables {

/// Hands the references to a destruction task of the context, and runs its tasks if it is current.
/// Without a context they are just dropped. For destructors, on any thread.
template <typename... References>
void releaseInContext(const std::weak_ptr<GLContext>& owner, References... references) noexcept {
  const auto context = owner.lock();
  if (!context) return;
  try {
    context->postTask(GLContext::TaskType::Destruction,
                      [... references = std::move(references)] { ((void)references, ...); });
    context->runPendingTasks();
  } catch (const std::exception&) {
    // Out of memory. The GL names look after themselves.
  }
}

/// A renderable that can be made on any thread, and makes its GL objects when it is first queued:
/// in the context given to it, or else in the one current then. It makes them anew after a `reset`,
/// and also when that context has died, as it does unseen by a renderable outside the tree.
class GLRenderable : public AbstractRenderable {
 public:
  /// Posts `initialize` to the context, once; it runs at once where that is current. Without a
  /// context nothing happens. A failure is logged, and leaves the renderable undrawn until a reset.
  void queueInitialization();

  void reset() override;

 protected:
  explicit GLRenderable(const std::shared_ptr<GLContext>& context) : context_(context) {}

  /// Makes the GL objects, with the context current.
  virtual void initialize() = 0;
  /// Drops what `initialize` and drawing made.
  virtual void dropGLObjects() = 0;

  bool isInitialized() const { return state_ == State::Initialized && !context_.expired(); }
  /// Begins each queue and draw step: false when there is nothing to draw with yet.
  bool ensureInitialized() {
    if (!isInitialized()) queueInitialization();
    return isInitialized();
  }

  /// For the destructor, which moves all that holds GL objects in here.
  template <typename... References>
  void queueDestruction(References... references) noexcept {
    releaseInContext(context_, std::move(references)...);
  }

 private:
  enum class State { Constructed, InitializationQueued, Initialized };

  void runInitialization();

  std::weak_ptr<GLContext> context_;
  State state_ = State::Constructed;
};

}  // namespace core::rendering::opengl::renderables
