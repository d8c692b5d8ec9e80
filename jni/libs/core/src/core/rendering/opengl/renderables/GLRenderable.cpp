#include "core/rendering/opengl/renderables/GLRenderable.h"

#include "ostrium/log/Log.h"

namespace core::rendering::opengl::renderables {

void GLRenderable::queueInitialization() {
  if (context_.expired()) {
    GLRenderable::reset();
    context_ = GLContext::current();
  }
  const auto context = context_.lock();
  if (!context || state_ != State::Constructed) return;

  const auto self = std::static_pointer_cast<GLRenderable>(shared_from_this());
  state_ = State::InitializationQueued;
  context->postInitializationTask([self] { self->runInitialization(); });
  context->runPendingTasks();
}

void GLRenderable::runInitialization() {
  // A reset since the posting has withdrawn the task.
  if (state_ != State::InitializationQueued || context_.lock() != GLContext::current()) return;
  try {
    initialize();
    state_ = State::Initialized;
  } catch (const std::exception& error) {
    // Passed on, it would end the frame and drop the tasks of other renderables.
    zembrit::LogMessage(zembrit::LogLevel::Error)
        << "Could not initialize a renderable; reason: " << error.what();
  }
}

void GLRenderable::reset() {
  context_.reset();
  state_ = State::Constructed;
  dropGLObjects();
}

}  // namespace core::rendering::opengl::renderables
