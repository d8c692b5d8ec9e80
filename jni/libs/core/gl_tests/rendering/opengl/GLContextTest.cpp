#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/rendering/opengl/ContextLegacies.h"
#include "core/rendering/opengl/GLContext.h"
#include "core/rendering/opengl/GLName.h"
#include "host/GLSurface.h"
#include "host/LogHistory.h"
#include "ostrium/log/Log.h"
#include "ostrium/thread/ThreadPool.h"
#include "testkit/GLTest.h"
#include "testkit/Matchers.h"

namespace core::rendering::opengl {
namespace {

using testkit::glInteger;
using GLContextTest = testkit::GLTest;
using TaskType = GLContext::TaskType;

/// Sets one piece of state to the first or the second of two values. The second is GL's initial
/// value, which a new cache must read and not assume.
struct Setter {
  GLenum query;
  GLint values[2];
  void (*set)(GLContext&, GLint);
};

template <auto method>
constexpr auto call = [](GLContext& context, GLint value) { (context.*method)(value); };

const Setter kSetters[] = {
    {GL_PACK_ALIGNMENT, {1, 4}, call<&GLContext::setPackAlignment>},
    {GL_UNPACK_ALIGNMENT, {1, 4}, call<&GLContext::setUnpackAlignment>},
    {GL_BLEND, {1, 0}, call<&GLContext::setBlendEnabled>},
    {GL_CULL_FACE, {1, 0}, call<&GLContext::setCullFaceEnabled>},
    {GL_DEPTH_TEST, {1, 0}, call<&GLContext::setDepthTestEnabled>},
    {GL_DITHER, {0, 1}, call<&GLContext::setDitherEnabled>},
    {GL_POLYGON_OFFSET_FILL, {1, 0}, call<&GLContext::setPolygonOffsetFillEnabled>},
    {GL_SAMPLE_ALPHA_TO_COVERAGE, {1, 0}, call<&GLContext::setSampleAlphaToCoverageEnabled>},
    {GL_SAMPLE_COVERAGE, {1, 0}, call<&GLContext::setSampleCoverageEnabled>},
    {GL_SCISSOR_TEST, {1, 0}, call<&GLContext::setScissorTestEnabled>},
    {GL_STENCIL_TEST, {1, 0}, call<&GLContext::setStencilTestEnabled>},
    {GL_BLEND_EQUATION_ALPHA, {GL_FUNC_SUBTRACT, GL_FUNC_ADD}, call<&GLContext::blendEquation>},
    {GL_BLEND_EQUATION_ALPHA,
     {GL_FUNC_SUBTRACT, GL_FUNC_ADD},
     [](GLContext& c, GLint v) { c.blendEquationSeparate(GL_FUNC_ADD, v); }},
    {GL_BLEND_DST_ALPHA, {GL_ONE, GL_ZERO}, [](GLContext& c, GLint v) { c.blendFunc(GL_ONE, v); }},
    {GL_BLEND_SRC_ALPHA,
     {GL_ZERO, GL_ONE},
     [](GLContext& c, GLint v) { c.blendFuncSeparate(GL_ONE, GL_ZERO, v, GL_ZERO); }},
    {GL_DEPTH_FUNC, {GL_EQUAL, GL_LESS}, call<&GLContext::depthFunc>},
    {GL_DEPTH_WRITEMASK, {0, 1}, call<&GLContext::depthMask>},
    {GL_CULL_FACE_MODE, {GL_FRONT, GL_BACK}, call<&GLContext::cullFace>},
    {GL_FRONT_FACE, {GL_CW, GL_CCW}, call<&GLContext::frontFace>},
    {GL_COLOR_WRITEMASK, {0, 1}, [](GLContext& c, GLint v) { c.colorMask(v, true, true, true); }},
    {GL_LINE_WIDTH, {2, 1}, call<&GLContext::lineWidth>},
};

// A second cache over the same context changes GL behind the back of the first.
TEST_F(GLContextTest, SettersReachGLOnlyWhenTheCachedValueChanges) {
  for (const Setter& setter : kSetters) {
    SCOPED_TRACE(&setter - kSetters);
    const auto [first, second] = setter.values;
    setter.set(*context(), first);
    EXPECT_EQ(glInteger(setter.query), first);

    GLContext other;
    setter.set(other, second);
    setter.set(*context(), first);
    EXPECT_EQ(glInteger(setter.query), second);

    setter.set(other, first);
    setter.set(*context(), second);
    EXPECT_EQ(glInteger(setter.query), second);
  }
}

TEST_F(GLContextTest, DisablingAnAttributeAlwaysReachesGL) {
  const auto isEnabled = [] {
    GLint enabled = 0;
    glGetVertexAttribiv(2, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    return enabled != 0;
  };
  glEnableVertexAttribArray(2);
  context()->disableVertexAttribArray(2);
  EXPECT_FALSE(isEnabled());
  context()->enableVertexAttribArray(2);
  context()->disableVertexAttribArray(2);
  context()->enableVertexAttribArray(2);
  EXPECT_TRUE(isEnabled());
}

// ES 2.0 lets a name be bound that was never generated, so a number can be reused at will.
TEST_F(GLContextTest, ADeletedNameIsBoundAgainWhenItComesBack) {
  const auto bindAll = [&] {
    context()->bindFramebuffer(7);
    context()->bindRenderbuffer(7);
    context()->bindBuffer(GL_ARRAY_BUFFER, 7);
    context()->bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 7);
    context()->bindTexture(GL_TEXTURE1, GL_TEXTURE_2D, 7);
  };
  const auto bindings = [] {
    return std::array{glInteger(GL_FRAMEBUFFER_BINDING), glInteger(GL_RENDERBUFFER_BINDING),
                      glInteger(GL_ARRAY_BUFFER_BINDING),
                      glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING), glInteger(GL_TEXTURE_BINDING_2D)};
  };
  bindAll();
  context()->deleteFramebuffer(7);
  context()->deleteRenderbuffer(7);
  context()->deleteVertexBufferObject(7);
  context()->deleteTexture(7);
  EXPECT_THAT(bindings(), testing::Each(0));
  bindAll();
  EXPECT_THAT(bindings(), testing::Each(7));

  context()->activeTexture(GL_TEXTURE0);
  context()->resetBindings();
  EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
  EXPECT_THAT(bindings(), testing::Each(0));
}

TEST_F(GLContextTest, ATextureNameReusedByTheCameraThreadIsBoundAgain) {
  const auto minFilter = [] {
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    return filter;
  };
  context()->bindTexture(GL_TEXTURE0, GL_TEXTURE_2D, 7);
  std::thread([&] {
    testkit::GLCanvas camera(1, 1, &*canvas);
    camera.context->deleteTexture(7);
    camera.context->bindTexture(GL_TEXTURE0, GL_TEXTURE_2D, 7);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  }).join();
  context()->bindTexture(GL_TEXTURE0, GL_TEXTURE_2D, 7);
  EXPECT_EQ(minFilter(), GL_NEAREST);
}

TEST_F(GLContextTest, TasksRunInOrderAndOnlyWhereTheContextIsCurrent) {
  std::string ran;
  const auto note = [&ran](char letter) { return [&ran, letter] { ran += letter; }; };
  const auto sharer = std::make_shared<GLContext>(context()->shareGroup());
  sharer->shareGroup();
  sharer->postTask(TaskType::Destruction, note('e'));
  sharer->postInitializationTask(note('x'));
  std::thread([&] {
    context()->postTask(TaskType::Destruction, note('d'));
    context()->postTask(static_cast<TaskType>(2), note('x'));
    context()->postInitializationTask(note('a'));
    context()->postInitializationTask([&] { context()->postInitializationTask(note('f')); });
    context()->postTask(TaskType::Initialization, note('b'));
    context()->runPendingTasks();
  }).join();
  context()->setCurrent(false);
  EXPECT_EQ(ran, "");
  context()->runPendingTasks();
  EXPECT_EQ(ran, "abde");
  context()->clearCurrent(true);
  EXPECT_EQ(ran, "abdef");
}

TEST_F(GLContextTest, IsCurrentOnOneThreadAtATime) {
  std::thread([&] {
    EXPECT_EQ(GLContext::current(), nullptr);
    EXPECT_THAT([&] { context()->setCurrent(false); },
                testkit::FailsWith(
                    "GLContext::setCurrent(): context is already current on another thread"));
  }).join();
  context()->clearCurrent(false);
  std::thread([&] {
    context()->setCurrent(false);
    EXPECT_EQ(GLContext::current(), context());
    context()->clearCurrent(false);
  }).join();

  context()->setCurrent(false);
  zembrit::setLogLevel(2);
  host::takeLogLines();
  auto other = std::make_shared<GLContext>();
  other->setCurrent(false);
  EXPECT_THAT(host::takeLogLines(),
              testing::ElementsAre("E/Ostrium: GLContext::setCurrent(): another context is already "
                                   "set on this thread"));
  other.reset();
  EXPECT_EQ(GLContext::current(), nullptr);
}

/// A thread of the app's, which lives as long as the object.
class AppThread {
 public:
  template <typename Work>
  auto start(Work work) {
    return thread_.addTask(work);
  }
  /// Waits for the work, and rethrows what it throws.
  template <typename Work>
  auto run(Work work) {
    return start(work).get();
  }

 private:
  zembrit::thread::ThreadPool thread_{1, "App"};
};

/// A camera thread's: a context marked in a real one of its own, which shares with the canvas's
/// unless it is given none to share with.
struct CameraContext {
  explicit CameraContext(const host::GLSurface* shareWith) : surface(1, 1, shareWith) {}
  explicit CameraContext(const host::GLSurface& shareWith) : CameraContext(&shareWith) {}

  /// Marks the context on `thread`, which then lets the real context go and lives on.
  void markAndLetGo(AppThread& thread) {
    thread.run([&] {
      surface.makeCurrent();
      context->setCurrent(false);
      context->markRealContext();
      host::GLSurface::releaseCurrent();
    });
  }

  void takeOver(AppThread& thread) {
    thread.run([&] {
      surface.makeCurrent();
      ASSERT_TRUE(context->takeOver());
    });
  }

  void end(AppThread& thread) {
    thread.run([&] {
      context->dropMark();
      context->clearCurrent(false);
      host::GLSurface::releaseCurrent();
    });
  }

  host::GLSurface surface;
  std::shared_ptr<GLContext> context = std::make_shared<GLContext>();
};

TEST_F(GLContextTest, IsTakenOverOnlyWhereTheRealContextThatItWasMarkedInIsCurrent) {
  CameraContext camera(canvas->surface);
  const host::GLSurface other(1, 1, &canvas->surface);
  AppThread old;
  AppThread next;
  old.run([&] {
    camera.surface.makeCurrent();
    camera.context->setCurrent(false);
    camera.context->markRealContext();
  });
  next.run([&] {
    EXPECT_FALSE(camera.context->takeOver()) << "without a real context";
    other.makeCurrent();
    EXPECT_FALSE(camera.context->takeOver()) << "in another of the share group";
  });
  EXPECT_FALSE(camera.context->takeOver()) << "on a thread with a context of its own";
  // The render thread's context, which is never marked, in its very real context.
  host::GLSurface::releaseCurrent();
  next.run([&] {
    canvas->surface.makeCurrent();
    EXPECT_FALSE(context()->takeOver()) << "never marked";
    host::GLSurface::releaseCurrent();
  });
  canvas->surface.makeCurrent();
  EXPECT_EQ(GLContext::current(), context());
  old.run([&] { EXPECT_EQ(GLContext::current(), camera.context); });
  camera.end(old);
}

TEST_F(GLContextTest, ATakenOverContextStaysTheNewThreadsWhenTheOldOneClearsItOrEnds) {
  for (const bool clears : {true, false}) {
    SCOPED_TRACE(clears ? "clears" : "ends");
    CameraContext camera(canvas->surface);
    AppThread next;
    bool ran = false;
    {
      AppThread old;
      camera.markAndLetGo(old);
      camera.takeOver(next);
      old.run([&] {
        EXPECT_EQ(GLContext::current(), nullptr);
        EXPECT_FALSE(camera.context->standsForRealContext());
        camera.context->postTask(TaskType::Destruction, [&ran] { ran = true; });
        if (clears) camera.context->clearCurrent(true);
      });
    }
    EXPECT_TRUE(camera.context->isCurrentOnAnotherThread());
    next.run([&] {
      EXPECT_EQ(GLContext::current(), camera.context);
      EXPECT_TRUE(camera.context->standsForRealContext());
      EXPECT_FALSE(ran);
      camera.context->runPendingTasks();
      EXPECT_TRUE(ran);
    });
    camera.end(next);
    EXPECT_FALSE(camera.context->isCurrentOnAnotherThread());
  }
}

TEST_F(GLContextTest, AThreadThatLetTheContextGoMayAskItsMarkWhileTheNewOneRemakesIt) {
  constexpr int kRemakes = 50;
  CameraContext camera(canvas->surface);
  AppThread old;
  AppThread next;
  camera.markAndLetGo(old);
  std::atomic<bool> remade{false};
  auto asked = old.start([&] {
    bool found = false;
    while (!remade) found = found || camera.context->standsForRealContext();
    return found;
  });
  next.run([&] {
    camera.surface.makeCurrent();
    EXPECT_TRUE(camera.context->takeOver());
    for (int i = 0; i < kRemakes; ++i) camera.context->markRealContext();
    EXPECT_TRUE(camera.context->standsForRealContext());
    remade = true;
  });
  EXPECT_FALSE(asked.get());
  camera.end(next);
}

/// One object of each kind that the cache binds, made in the real context that is current.
struct Objects {
  Objects() {
    for (const GLName::Kind kind : kKinds) names.push_back(GLName::generate(kind));
    for (const GLName& name : names) numbers.push_back(name.get());
    makeAt(numbers);
  }

  /// GL ES 2.0 makes an object of any number that is bound.
  static void makeAt(const std::vector<GLuint>& numbers) {
    glBindTexture(GL_TEXTURE_2D, numbers[0]);
    glBindBuffer(GL_ARRAY_BUFFER, numbers[1]);
    glBindRenderbuffer(GL_RENDERBUFFER, numbers[2]);
    glBindFramebuffer(GL_FRAMEBUFFER, numbers[3]);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  static void deleteAt(const std::vector<GLuint>& numbers) {
    glDeleteTextures(1, &numbers[0]);
    glDeleteBuffers(1, &numbers[1]);
    glDeleteRenderbuffers(1, &numbers[2]);
    glDeleteFramebuffers(1, &numbers[3]);
  }

  /// How many of them are objects in the real context that is current.
  static int aliveAt(const std::vector<GLuint>& numbers) {
    return glIsTexture(numbers[0]) + glIsBuffer(numbers[1]) + glIsRenderbuffer(numbers[2]) +
           glIsFramebuffer(numbers[3]);
  }

  static constexpr GLName::Kind kKinds[] = {GLName::Kind::Texture, GLName::Kind::Buffer,
                                            GLName::Kind::Renderbuffer, GLName::Kind::Framebuffer};
  static constexpr int kCount = 4;
  std::vector<GLName> names;
  std::vector<GLuint> numbers;
};

/// A context marked on a thread of its own, which makes objects, lets its real context go and
/// drops them there, so that their deletions wait in its queue, and which is then handed on.
struct HandedOn {
  explicit HandedOn(const host::GLSurface* shareWith) : camera(shareWith) {
    thread.run([&] {
      camera.surface.makeCurrent();
      camera.context->setCurrent(false);
      camera.context->markRealContext();
      Objects objects;
      numbers = objects.numbers;
      host::GLSurface::releaseCurrent();
      objects.names.clear();
      camera.context->postTask(TaskType::Destruction, [this] { ++tasksRun; });
      camera.context->bequeath();
    });
    camera.context.reset();
  }

  AppThread thread;
  CameraContext camera;
  std::vector<GLuint> numbers;
  std::atomic<int> tasksRun{0};
};

// Two live contexts of the group look at once, and one alone takes it: every deletion happens, and
// once, and nothing is left for later.
TEST_F(GLContextTest, WhatAContextHandedOnLeavesIsDeletedOnceByALiveOneOfItsGroup) {
  constexpr int kRepeats = 100;
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    SCOPED_TRACE(repeat);
    CameraContext other(canvas->surface);
    AppThread otherThread;
    otherThread.run([&] {
      other.surface.makeCurrent();
      other.context->setCurrent(false);
    });
    const HandedOn legacy(&canvas->surface);
    auto looked = otherThread.start([&] { other.context->runPendingTasks(); });
    context()->runPendingTasks();
    looked.get();
    EXPECT_EQ(legacy.tasksRun, 1);
    EXPECT_EQ(Objects::aliveAt(legacy.numbers), 0);
    EXPECT_FALSE(ContextLegacies::anyLeft());
    EXPECT_EQ(otherThread.run(glGetError), GLenum{GL_NO_ERROR});
    other.end(otherThread);
  }
}

// GL unbinds in the heir's real context what it deletes there, so a number that comes back for
// another object reaches GL when the heir binds it.
TEST_F(GLContextTest, WhatAHeirDeletesIsForgottenByItsCache) {
  const HandedOn legacy(&canvas->surface);
  const std::vector<GLuint>& numbers = legacy.numbers;
  const auto bindAll = [&] {
    context()->bindTexture(GL_TEXTURE0, GL_TEXTURE_2D, numbers[0]);
    context()->bindBuffer(GL_ARRAY_BUFFER, numbers[1]);
    context()->bindRenderbuffer(numbers[2]);
    context()->bindFramebuffer(numbers[3]);
  };
  const auto bindings = [] {
    return std::vector<GLint>{glInteger(GL_TEXTURE_BINDING_2D), glInteger(GL_ARRAY_BUFFER_BINDING),
                              glInteger(GL_RENDERBUFFER_BINDING),
                              glInteger(GL_FRAMEBUFFER_BINDING)};
  };
  bindAll();
  context()->runPendingTasks();
  EXPECT_EQ(Objects::aliveAt(numbers), 0);
  EXPECT_THAT(bindings(), testing::Each(0));
  bindAll();
  EXPECT_THAT(bindings(), testing::ElementsAreArray(numbers));
  context()->resetBindings();
  Objects::deleteAt(numbers);
}

// Its names are of a group that no live context shares, and the same numbers are objects of the
// live ones: once they have looked it is dropped, and nothing is deleted.
TEST_F(GLContextTest, WhatAContextHandedOnLeavesInAGroupThatNoLiveOneSharesIsGivenUp) {
  const HandedOn legacy(nullptr);
  Objects::makeAt(legacy.numbers);
  context()->runPendingTasks();
  EXPECT_EQ(Objects::aliveAt(legacy.numbers), Objects::kCount);
  EXPECT_EQ(legacy.tasksRun, 0);
  EXPECT_FALSE(ContextLegacies::anyLeft());
  Objects::deleteAt(legacy.numbers);
}

// Each was alive when the other was handed on, and neither will ever look.
TEST_F(GLContextTest, ContextsHandedOnOneAfterTheOtherWaitNotForEachOther) {
  CameraContext first(nullptr);
  CameraContext second(nullptr);
  AppThread firstThread;
  AppThread secondThread;
  first.markAndLetGo(firstThread);
  second.markAndLetGo(secondThread);
  firstThread.run([&] { first.context->bequeath(); });
  secondThread.run([&] { second.context->bequeath(); });
  first.context.reset();
  second.context.reset();
  context()->runPendingTasks();
  EXPECT_FALSE(ContextLegacies::anyLeft());
}

/// Where no context lives: the test's own thread has a real context, but no GLContext yet.
class HandedOnWithNoContextAliveTest : public testing::Test {
 protected:
  HandedOnWithNoContextAliveTest() { view.makeCurrent(); }
  ~HandedOnWithNoContextAliveTest() override {
    context->clearCurrent(false);
    host::GLSurface::releaseCurrent();
  }

  /// A context made later, as the next AR session's renderer is.
  void makeContext() { context->setCurrent(true); }

  host::GLSurface view{1, 1};
  std::shared_ptr<GLContext> context = std::make_shared<GLContext>();
};

// Such as the renderer and the manager of a session closed on another thread: the first context of
// the group made afterwards deletes what they left. Of more, the newest few wait, and the others
// are given up, so that what waits cannot grow.
TEST_F(HandedOnWithNoContextAliveTest, WaitsForTheNextContextButNotWithoutBound) {
  constexpr int kLeft = 12;
  constexpr int kWaiting = 8;
  std::vector<std::unique_ptr<HandedOn>> legacies;
  for (int i = 0; i < kLeft; ++i) legacies.push_back(std::make_unique<HandedOn>(&view));
  EXPECT_TRUE(ContextLegacies::anyLeft());
  makeContext();
  for (int i = 0; i < kLeft; ++i) {
    SCOPED_TRACE(i);
    const bool waited = i >= kLeft - kWaiting;
    EXPECT_EQ(legacies[i]->tasksRun, waited ? 1 : 0);
    EXPECT_EQ(Objects::aliveAt(legacies[i]->numbers), waited ? 0 : Objects::kCount);
    if (!waited) Objects::deleteAt(legacies[i]->numbers);
  }
  EXPECT_FALSE(ContextLegacies::anyLeft());
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

// The context made later is of another group, whose objects have the legacy's numbers.
TEST_F(HandedOnWithNoContextAliveTest, WhatWaitsIsGivenUpByAContextOfAnotherGroup) {
  const HandedOn legacy(nullptr);
  Objects::makeAt(legacy.numbers);
  makeContext();
  EXPECT_EQ(Objects::aliveAt(legacy.numbers), Objects::kCount);
  EXPECT_EQ(legacy.tasksRun, 0);
  EXPECT_FALSE(ContextLegacies::anyLeft());
  Objects::deleteAt(legacy.numbers);
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

TEST_F(GLContextTest, FindsExtensionsBySubstringAndNoneWithoutAContext) {
  EXPECT_THAT(reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              testing::StartsWith("OpenGL ES 2.0"));
  EXPECT_EQ(glInteger(GL_DEPTH_BITS), 24);
  EXPECT_TRUE(GLContext::isExtensionSupported("GL_OES_texture_np"));
  EXPECT_FALSE(GLContext::isExtensionSupported("GL_OES_teleportation"));
  std::thread([] { EXPECT_FALSE(GLContext::isExtensionSupported("GL_")); }).join();
}

}  // namespace
}  // namespace core::rendering::opengl
