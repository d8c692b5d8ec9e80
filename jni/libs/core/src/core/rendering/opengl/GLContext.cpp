#include "core/rendering/opengl/GLContext.h"

#include <cstring>

#include "core/rendering/opengl/ContextLegacies.h"
#include "core/rendering/opengl/RealContext.h"
#include "core/rendering/opengl/SteadyRealContext.h"
#include "ostrium/log/Failure.h"
#include "ostrium/log/Log.h"

namespace core::rendering::opengl {
namespace {

/// The calling thread's context. A thread that ends holds it no more, so that another can take it
/// up: an app may end its camera thread at every pause and start another.
class ThreadSlot : public std::weak_ptr<GLContext> {
 public:
  using std::weak_ptr<GLContext>::operator=;
  ThreadSlot() = default;
  ThreadSlot(const ThreadSlot&) = delete;
  ThreadSlot& operator=(const ThreadSlot&) = delete;
  ~ThreadSlot() {
    if (const auto context = lock()) context->clearCurrent(false);
  }
};

thread_local ThreadSlot currentContext;

/// No lock is held meanwhile, so a task may post others. They wait for the next run.
void run(const std::vector<GLContext::Task>& tasks) {
  for (const GLContext::Task& task : tasks) task();
}

}  // namespace

/// Makes a legacy the calling thread's context while its queue runs in the heir's real context, so
/// that each deletion asks the legacy's mark and forgets in both caches; then the heir again.
class GLContext::StandIn {
 public:
  StandIn(GLContext& heir, GLContext& legacy) : heir_(heir), legacy_(legacy) {
    legacy_.ownerThread_ = std::this_thread::get_id();
    legacy_.heir_ = &heir_;
    currentContext = legacy_.shared_from_this();
  }
  ~StandIn() {
    currentContext = heir_.shared_from_this();
    legacy_.heir_ = nullptr;
    legacy_.ownerThread_ = std::thread::id();
  }
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

 private:
  GLContext& heir_;
  GLContext& legacy_;
};

void GLContext::ShareGroup::forEachContext(const std::function<void(GLContext&)>& function) const {
  for (const std::weak_ptr<GLContext>& entry : contexts_.get()) {
    if (const auto context = entry.lock()) function(*context);
  }
}

std::shared_ptr<GLContext> GLContext::ShareGroup::anyContext() const {
  for (const std::weak_ptr<GLContext>& entry : contexts_.get()) {
    if (auto context = entry.lock()) return context;
  }
  return nullptr;
}

GLContext::~GLContext() {
  ContextLegacies::forgetTheDead();
}

std::shared_ptr<GLContext> GLContext::current() {
  std::shared_ptr<GLContext> context = currentContext.lock();
  if (!context) return nullptr;
  // The slot outlives a takeover by another thread.
  if (context->ownerThread_ != std::this_thread::get_id()) return nullptr;
  // The slot also outlives the real context: an app may release it unseen and make one of its own
  // current, which holds none of the engine's names and whose state is none of the engine's. So no
  // mark is asked there and no name deleted: all that would be is posted, or handed on.
  if (isUnknownRealContextCurrent()) return nullptr;
  return context;
}

std::shared_ptr<GLContext> GLContext::requireCurrent() {
  std::shared_ptr<GLContext> context = current();
  if (!context) throwLoggedRuntimeError("GLContext::requireCurrent(): " + whyNoneIsCurrent());
  return context;
}

std::string GLContext::whyNoneIsCurrent() {
  return hasCurrentRealContext()
             ? "the GL context that is current is not the engine's on this thread"
             : "no GL context is current on this thread";
}

void GLContext::setCurrent(bool runTasks) {
  const std::shared_ptr<GLContext> self = shared_from_this();
  const std::thread::id thisThread = std::this_thread::get_id();
  std::thread::id owner;
  if (!ownerThread_.compare_exchange_strong(owner, thisThread) && owner != thisThread) {
    throwLoggedRuntimeError(
        "GLContext::setCurrent(): context is already current on another thread");
  }
  if (const auto previous = current(); previous && previous != self) {
    zembrit::LogMessage(zembrit::LogLevel::Error)
        << "GLContext::setCurrent(): another context is already set on this thread";
  }
  currentContext = self;
  rememberRealContext();
  enlistOnce();
  if (runTasks) runPendingTasks();
}

void GLContext::clearCurrent(bool runTasks) {
  if (runTasks) runPendingTasks();
  currentContext.reset();
  // In one step, as another thread may take the context over meanwhile, and then keeps it.
  std::thread::id owner = std::this_thread::get_id();
  ownerThread_.compare_exchange_strong(owner, std::thread::id());
}

bool GLContext::takeOver() {
  const std::thread::id thisThread = std::this_thread::get_id();
  if (ownerThread_ != thisThread) {
    if (!isMarkedRealContextCurrent()) return false;
    // Whoever holds it can no longer reach the real context, and no other thread can get past the
    // check while this one has it current: the owner could only give the context up meanwhile.
    ownerThread_ = thisThread;
  }
  currentContext = shared_from_this();
  rememberRealContext();
  enlistOnce();
  return true;
}

bool GLContext::isCurrentOnAnotherThread() const {
  const std::thread::id owner = ownerThread_;
  return owner != std::thread::id() && owner != std::this_thread::get_id();
}

void GLContext::markRealContext() {
  mark(ContextMark::Parts::All);
}

void GLContext::markForHeirs() {
  mark(ContextMark::Parts::GroupOnly);
}

void GLContext::mark(ContextMark::Parts parts) {
  GLuint renderbuffer = 0;
  GLuint framebuffer = 0;
  {
    const std::lock_guard lock(markMutex_);
    if (mark_) mark_->release();
    mark_.emplace(parts);
    markedForHeirs_ = parts == ContextMark::Parts::GroupOnly;
    renderbuffer = mark_->renderbuffer();
    framebuffer = mark_->framebuffer();
  }
  // The mark's names are new to GL as any other: they may be bound in some cache of the group.
  forgetNewRenderbuffer(renderbuffer);
  if (framebuffer != 0) forgetNewFramebuffer(framebuffer);
}

ContextMark::Found GLContext::findInRealContext() const {
  const std::lock_guard lock(markMutex_);
  constexpr ContextMark::Found kAll{true, true, true};
  // Trust stands for a real context, not for its absence.
  if (!mark_) return hasCurrentRealContext() ? kAll : ContextMark::Found{};
  // A released mark finds nothing, and a mark nothing without a real context.
  const ContextMark::Found found = mark_->find();
  if (!markedForHeirs_ || bequeathed_) return found;
  // A new real context may have the lost one's handle, so only the group's renderbuffer vouches
  // for the view's context: where it is there, the render thread still draws in it.
  return found.group ? kAll : ContextMark::Found{};
}

bool GLContext::showsMarkedGroup() const {
  const std::lock_guard lock(markMutex_);
  return mark_ ? mark_->find().group : hasCurrentRealContext();
}

bool GLContext::isMarkedRealContextCurrent() const {
  const std::lock_guard lock(markMutex_);
  return mark_ && mark_->find().context;
}

void GLContext::dropMark() {
  const std::lock_guard lock(markMutex_);
  if (mark_) mark_->release();
}

void GLContext::enlistOnce() {
  if (!enlisted_.exchange(true)) ContextLegacies::enlist(weak_from_this());
}

bool GLContext::holdsMark() const {
  const std::lock_guard lock(markMutex_);
  return mark_ && !mark_->isReleased();
}

void GLContext::bequeath() {
  // A thread that still has it set finds no context now, as if it had died.
  if (currentContext.lock().get() == this) currentContext.reset();
  ownerThread_ = std::thread::id();
  bequeathed_ = true;
  // They would make objects for a context that is out of reach.
  initializationTasks_.exchange({});
  // A released mark finds nothing anywhere: what is queued would only be given up.
  if (holdsMark()) ContextLegacies::leave(shared_from_this());
}

std::shared_ptr<GLContext::ShareGroup> GLContext::shareGroup() {
  if (!shareGroup_) shareGroup_ = std::make_shared<ShareGroup>();
  if (!registeredInShareGroup_) {
    const std::shared_ptr<GLContext> self = shared_from_this();
    // A camera that is set up again joins the group of its dead context, and each would linger.
    shareGroup_->contexts_.with([&](auto& contexts) {
      std::erase_if(contexts, [](const auto& context) { return context.expired(); });
      contexts.push_back(self);
    });
    registeredInShareGroup_ = true;
  }
  return shareGroup_;
}

void GLContext::postTask(TaskType type, Task task) {
  const auto append = [&task](std::vector<Task>& tasks) { tasks.push_back(std::move(task)); };
  if (type == TaskType::Initialization) initializationTasks_.with(append);
  if (type == TaskType::Destruction) destructionTasks_.with(append);
}

void GLContext::runPendingTasks() {
  const std::shared_ptr<GLContext> self = shared_from_this();
  // Without a real context the tasks would call GL with none: they wait for the next run.
  if (current() != self || !hasCurrentRealContext()) return;
  // No task makes another context current, so each mark is asked once for all the deletions.
  const SteadyRealContext steady;
  run(initializationTasks_.exchange({}));
  shareGroup()->forEachContext(&GLContext::runDestructionTasks);
  inheritLegacies();
}

void GLContext::inheritLegacies() {
  if (!ContextLegacies::anyLeft()) return;
  // The mark's renderbuffer is of the group, whatever context asks.
  const auto inherits = [](const GLContext& legacy) { return legacy.findInRealContext().group; };
  for (const auto& legacy : ContextLegacies::claim(*this, inherits)) inherit(*legacy);
}

void GLContext::inherit(GLContext& legacy) {
  const StandIn standIn(*this, legacy);
  // The closures die in here too, so the names that they hold are deleted as the legacy's. Where
  // the legacy stands in, a deletion posts nothing again: one run is all. Whatever a task might
  // still post dies unrun with the legacy.
  run(legacy.destructionTasks_.exchange({}));
  legacy.dropMark();
}

void GLContext::runDestructionTasks() {
  run(destructionTasks_.exchange({}));
}

bool GLContext::isExtensionSupported(const char* name) {
  const auto* const extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return extensions && std::strstr(extensions, name);
}

void GLContext::forgetInShareGroup(void (GLStateCache::*forget)(GLuint), GLuint name) {
  shareGroup()->forEachContext([=](GLContext& context) { (context.*forget)(name); });
  // GL unbinds the object in the real context that is current, which is the heir's.
  if (heir_) (heir_->*forget)(name);
}

void GLContext::deleteFramebuffer(GLuint name) {
  forgetInShareGroup(&GLContext::forgetFramebuffer, name);
  glDeleteFramebuffers(1, &name);
}

void GLContext::deleteRenderbuffer(GLuint name) {
  forgetInShareGroup(&GLContext::forgetRenderbuffer, name);
  glDeleteRenderbuffers(1, &name);
}

void GLContext::deleteVertexBufferObject(GLuint name) {
  forgetInShareGroup(&GLContext::forgetVertexBufferObject, name);
  glDeleteBuffers(1, &name);
}

void GLContext::deleteTexture(GLuint name) {
  forgetInShareGroup(&GLContext::forgetTexture, name);
  announceTextureDeletion();
  glDeleteTextures(1, &name);
}

void GLContext::deleteShaderProgram(GLuint name) {
  forgetInShareGroup(&GLContext::forgetShaderProgram, name);
  glDeleteProgram(name);
}

void GLContext::forgetNewFramebuffer(GLuint name) {
  forgetFramebuffer(name);
  if (heir_) heir_->forgetFramebuffer(name);
}

void GLContext::forgetNewRenderbuffer(GLuint name) {
  forgetInShareGroup(&GLContext::forgetRenderbuffer, name);
}

void GLContext::forgetNewBuffer(GLuint name) {
  forgetInShareGroup(&GLContext::forgetVertexBufferObject, name);
}

void GLContext::forgetNewTexture(GLuint name) {
  forgetInShareGroup(&GLContext::forgetTexture, name);
  // The camera's context binds its textures in the renderer's, which is in no group with it here.
  announceTextureDeletion();
}

void GLContext::forgetNewProgram(GLuint name) {
  forgetInShareGroup(&GLContext::forgetShaderProgram, name);
}

}  // namespace core::rendering::opengl
