#pragma once

#include <Eigen/Core>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/rendering/opengl/ContextMark.h"
#include "core/rendering/opengl/GLStateCache.h"
#include "core/util/Colors.h"
#include "ostrium/thread/Locked.h"

namespace core::rendering::opengl {

/// Our view of a GL context that the app has made current; the engine creates none. It must be
/// owned by a shared_ptr. When it dies, the real context is taken to be gone with all its objects,
/// unless it was handed on before (`bequeath`).
///
/// Any thread may post a task. All else is for the thread where the context is current. A context
/// that another thread has taken over (`takeOver`) is that thread's alone.
class GLContext : public GLStateCache, public std::enable_shared_from_this<GLContext> {
 public:
  /// Contexts that share GL names. Deleting an object touches the caches of all of them, so they
  /// must not be in use on different threads at once.
  class ShareGroup {
   public:
    /// The live contexts, in the order in which they joined.
    void forEachContext(const std::function<void(GLContext&)>& function) const;
    /// Empty when all have died.
    std::shared_ptr<GLContext> anyContext() const;

   private:
    friend GLContext;
    zembrit::thread::Locked<std::vector<std::weak_ptr<GLContext>>> contexts_;
  };

  enum class TaskType { Initialization, Destruction };
  using Task = std::function<void()>;

  /// Reads the state of the real context. Without a group, the context forms one of its own.
  explicit GLContext(std::shared_ptr<ShareGroup> shareGroup = nullptr)
      : shareGroup_(std::move(shareGroup)) {}
  ~GLContext();
  GLContext(const GLContext&) = delete;
  GLContext& operator=(const GLContext&) = delete;

  /// The calling thread's context; empty when it has none, when another thread has taken it over,
  /// or while a real context is current that is none of the engine's on the thread
  /// (`isUnknownRealContextCurrent`), such as one of the app's own there: no engine code calls GL
  /// in that one, and whatever it would delete is posted, or handed on.
  static std::shared_ptr<GLContext> current();
  /// Throws when the calling thread has none.
  static std::shared_ptr<GLContext> requireCurrent();
  /// Why `current` answers nothing, for messages: no real context is current, or one that is not
  /// the engine's on the thread.
  static std::string whyNoneIsCurrent();

  /// Throws when the context is current on another thread. From now on the real context that is
  /// current counts as the engine's on the calling thread (`rememberRealContext`), as does one that
  /// the context is taken over in.
  void setCurrent(bool runTasks);
  /// Leaves the calling thread without a context, whichever it had. Where another thread has taken
  /// this one over, it stays that thread's.
  void clearCurrent(bool runTasks);
  /// Makes the context the calling thread's even where another thread holds it, if the real
  /// context that it was marked in is current here: EGL lets a real context be current on one
  /// thread at a time, so the other can no longer reach it through GL. A context that was never
  /// marked is never taken over. Tells whether the context is the calling thread's now.
  bool takeOver();
  /// Whether a thread other than the calling one holds the context: one that made it current or
  /// took it over, and has neither cleared it nor ended.
  bool isCurrentOnAnotherThread() const;

  /// Marks the real context that is current, so that the context can tell later what of its names
  /// the real context that is current then still holds. For a thread that the app drives, where a
  /// real context can be lost and replaced unseen; on the owner thread.
  void markRealContext();
  /// For the render thread's context, which never asks the app's view context for an attribute:
  /// marks the real context that is current with the group's renderbuffer alone
  /// (`ContextMark::Parts::GroupOnly`), so that the context can be handed on (`bequeath`). On the
  /// owner thread.
  void markForHeirs();
  /// Asks the real context that is current, on the owner thread. Without a real context nothing is
  /// found. Without a mark all is: a GLContext is made first thing in its real context. With one
  /// for heirs, until it is handed on, all is where the real context shows the mark's group, and
  /// nothing elsewhere: a new real context may have a lost one's handle. Once the mark is dropped,
  /// nothing is.
  ContextMark::Found findInRealContext() const;
  /// Whether the real context that is current shows the group of the context's mark, trusted or
  /// not: for a trusted context that is about to let go, and may have outlived its real context.
  /// Without a mark, whether a real context is current.
  bool showsMarkedGroup() const;
  /// Whether the real context that is current is the very one that this one stands for, so that
  /// GL can be reached through it.
  bool standsForRealContext() const { return findInRealContext().context; }
  /// Deletes the mark where the real context holds it, and gives it up elsewhere. Nothing made
  /// under this context is deleted afterwards. A context that dies with its mark leaves it behind.
  void dropMark();
  /// For a context about to be dropped where no real context that shows its mark's share group is
  /// current: hands its queued deletions and its mark to the contexts that live now and have been
  /// current. Each looks once, at its next runPendingTasks: the first whose real context shows the
  /// group runs the deletions there, each asking the mark as ever, and releases the mark. Where
  /// none lives, the next contexts to be current look (`ContextLegacies`). Once all have looked
  /// without finding it, or died, the legacy dies, and its names are given up with the group.
  /// Without a mark that can still be found there is nothing to hand on. Leaves the context
  /// current on no thread, and drops its initialization tasks.
  void bequeath();
  /// Once handed on, it stands for no real context: its names count as lost.
  bool wasBequeathed() const { return bequeathed_; }

  std::shared_ptr<ShareGroup> shareGroup();

  /// Tasks wait for the next runPendingTasks, and are dropped unrun with the context. Move into a
  /// task what has to die on the GL thread: a copy kept by the caller may well be the last.
  void postTask(TaskType type, Task task);
  void postInitializationTask(Task task) { postTask(TaskType::Initialization, std::move(task)); }

  /// Runs this context's initialization tasks, then the destruction tasks of its whole group, then
  /// what it inherits (`bequeath`). Does nothing unless the context is current on the calling
  /// thread, and a real context is.
  void runPendingTasks();
  void runDestructionTasks();

  /// A plain substring search, so the start of a longer name matches too.
  static bool isExtensionSupported(const char* name);

  void deleteFramebuffer(GLuint name);
  void deleteRenderbuffer(GLuint name);
  void deleteVertexBufferObject(GLuint name);
  void deleteTexture(GLuint name);
  void deleteShaderProgram(GLuint name);

  // GL hands a deleted object's number out again, also one that another user of the group deleted
  // while a context of ours still had it bound: what GL has just made for the engine is bound in no
  // cache, as after a deletion. A framebuffer is forgotten only where it was made, as no other
  // context shares it.
  void forgetNewFramebuffer(GLuint name);
  void forgetNewRenderbuffer(GLuint name);
  void forgetNewBuffer(GLuint name);
  void forgetNewTexture(GLuint name);
  void forgetNewProgram(GLuint name);

  // The one light of the scene.
  const util::Color& light0Ambient() const { return light0Ambient_; }
  const util::Color& light0Diffuse() const { return light0Diffuse_; }
  const util::Color& light0Specular() const { return light0Specular_; }
  /// The place of a point light in the world, or the direction to a distant one in eye space.
  const Eigen::Vector3f& light0Position() const { return light0Position_; }
  /// A point light fades only beyond this distance.
  float light0Radius() const { return light0Radius_; }
  void setLight0Ambient(const util::Color& color) { light0Ambient_ = color; }
  void setLight0Diffuse(const util::Color& color) { light0Diffuse_ = color; }
  void setLight0Specular(const util::Color& color) { light0Specular_ = color; }
  void setLight0Position(const Eigen::Vector3f& position) { light0Position_ = position; }
  void setLight0Radius(float radius) { light0Radius_ = radius; }

 private:
  using TaskQueue = zembrit::thread::Locked<std::vector<Task>>;

  class StandIn;

  void mark(ContextMark::Parts parts);
  void forgetInShareGroup(void (GLStateCache::*forget)(GLuint), GLuint name);
  bool isMarkedRealContextCurrent() const;
  /// From its first time current on, it may inherit (`ContextLegacies`).
  void enlistOnce();
  bool holdsMark() const;
  void inheritLegacies();
  /// Deletes in the calling thread's real context what `legacy` left, and releases its mark.
  void inherit(GLContext& legacy);

  util::Color light0Ambient_{0.5f, 0.5f, 0.5f, 1};
  util::Color light0Diffuse_ = util::colors::white;
  util::Color light0Specular_ = util::colors::white;
  Eigen::Vector3f light0Position_{0, 0, 1};
  float light0Radius_ = 20;

  /// No thread's id while the context is not current.
  std::atomic<std::thread::id> ownerThread_{};
  std::shared_ptr<ShareGroup> shareGroup_;
  bool registeredInShareGroup_ = false;
  /// A thread that has given the context up may still ask the mark while the one that took it over
  /// makes it anew. Held while the mark calls GL, which takes no lock of ours.
  mutable std::mutex markMutex_;
  /// Empty where the context was never marked, and is trusted; kept, released, once dropped.
  std::optional<ContextMark> mark_;
  /// Until the context is handed on, where the mark shows its group, it answers for all.
  bool markedForHeirs_ = false;
  TaskQueue destructionTasks_;
  TaskQueue initializationTasks_;
  /// Whether it may inherit from contexts dropped from now on.
  std::atomic<bool> enlisted_{false};
  std::atomic<bool> bequeathed_{false};
  /// While the context stands in for its heir (`inherit`): the heir, whose real context GL changes.
  GLContext* heir_ = nullptr;
};

}  // namespace core::rendering::opengl
