#include <GLES2/gl2.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "camera/AppObjects.h"
#include "camera/AppSquare.h"
#include "camera/CameraThread.h"
#include "camera/ForeignContext.h"
#include "camera/LiveNames.h"
#include "camera/RenderThreadSteps.h"
#include "camera/ReusedFramebufferNumbers.h"
#include "core/rendering/opengl/ContextLegacies.h"
#include "core/rendering/opengl/RealContext.h"
#include "testkit/GLTest.h"
#include "testkit/Matchers.h"
#include "viewer/ARRenderer.h"

namespace camera {
namespace {

using testkit::IsRgb;

/// Which of a session's two the app closes first.
enum class First { TheRenderer, TheManager };

/// Where the app closes them: on the render thread, or on another one, after which the view's next
/// session draws; or the renderer on the render thread, and the holder and the manager on the
/// camera thread, which has let the camera's real context go and made one of the app's own current
/// (an encoder's, another library's), where it cleans up too if it does.
enum class ClosedOn { TheRenderThread, AnotherThread, TheCameraThreadInAContextOfTheApps };

/// Whether the driver shares framebuffers within a share group, as Mesa does, or not: then the
/// camera's go with its context, and their numbers come back for other framebuffers.
enum class Driver { SharingFramebuffers, SharingNoFramebuffers };

/// The order, `cleanup` or not, `onSurfaceDestroyed` or not, the thread, the driver.
using Case = std::tuple<First, bool, bool, ClosedOn, Driver>;

/// The test's own thread is the render thread. Its view keeps its real context, and the app's
/// objects in it, while AR sessions come and go, each with a renderer, a manager and a camera
/// thread of its own, ended as the demo ends them.
class ClosedSessionTest : public testing::TestWithParam<Case> {
 protected:
  static constexpr int kSessions = 10;
  static constexpr int kFrames = 5;
  static constexpr int kWidth = 16;
  static constexpr int kHeight = 12;

  ClosedSessionTest() { view.makeCurrent(); }

  /// Makes the session's renderer, on the view's real context as it is.
  void openRenderer() {
    manager = std::make_shared<CameraRenderManager>();
    renderer = std::make_unique<ARRenderer>(manager);
    renderer->onSurfaceCreated();
    renderer->onSurfaceChanged(kWidth, kHeight);
  }

  /// Starts the camera, with content on screen, and shows its frames.
  void runSession(int session) {
    framebuffersBefore = liveFramebuffers();
    camera = std::make_unique<CameraThread>(view);
    camera->manager = manager;
    camera->start(kWidth, kHeight);
    addSquareTo(*renderer);
    renderer->onDrawFrame(0);
    const int grey = 20 * session;
    showGreyFrames(*camera, *renderer, view, static_cast<std::uint64_t>(kFrames) * session, kFrames,
                   grey);
  }

  /// On the camera thread: the holder closed, `cleanup` or not, the real context released and the
  /// thread ended. Then the renderer and the manager, in the case's order and on its thread.
  void endSession() {
    const First first = std::get<First>(GetParam());
    const ClosedOn closedOn = std::get<ClosedOn>(GetParam());
    const Driver driver = std::get<Driver>(GetParam());
    const bool cleanup = std::get<1>(GetParam());
    const bool surfaceDestroyed = std::get<2>(GetParam());
    const bool inTheAppsContext = closedOn == ClosedOn::TheCameraThreadInAContextOfTheApps;
    std::unique_ptr<YUVTextureHolder> holder;
    if (inTheAppsContext) {
      camera->swapHolder(holder);
    } else {
      camera->dropHolder();
      if (cleanup) camera->run([&] { manager->cleanup(); });
    }
    camera->manager = nullptr;
    camera->run([&] {
      EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
      // They go with the real context. Mesa keeps them, and so they are deleted by hand.
      if (driver == Driver::SharingNoFramebuffers) {
        gone = deleteFramebuffersSince(framebuffersBefore);
      }
      host::GLSurface::releaseCurrent();
      if (inTheAppsContext) appsOwn.emplace();
    });
    if (!inTheAppsContext) camera.reset();
    // Another context of the app's takes the numbers before the engine may delete anything.
    app.run([&] { makeFramebuffersAt(gone); });

    if (surfaceDestroyed) renderer->onSurfaceDestroyed();
    const auto close = [&](auto& pointer) {
      if (closedOn == ClosedOn::AnotherThread) return std::thread([&] { pointer.reset(); }).join();
      pointer.reset();
    };
    const auto closeManager = [&] {
      if (!inTheAppsContext) return close(manager);
      camera->run([&] {
        holder.reset();
        if (cleanup) manager->cleanup();
        manager.reset();
      });
    };
    // The renderer holds the manager too: the last to let it go closes it.
    if (first == First::TheRenderer) close(renderer);
    closeManager();
    close(renderer);
    if (inTheAppsContext) endTheAppsContext();
  }

  /// Its objects and bindings as they were, and the camera thread ended.
  void endTheAppsContext() {
    camera->run([&] {
      EXPECT_EQ(appsOwn->intactObjects(), ForeignContext::all());
      EXPECT_TRUE(appsOwn->keepsItsBindings());
      appsOwn.reset();
    });
    camera.reset();
  }

  /// What the app's other context finds of the framebuffers that it made at the camera's numbers.
  void checkAppFramebuffers() {
    EXPECT_EQ(app.run([&] { return countFramebuffers(gone); }), static_cast<int>(gone.size()));
    app.run([&] { glDeleteFramebuffers(static_cast<GLsizei>(gone.size()), gone.data()); });
    gone.clear();
  }

  host::GLSurface view{kWidth, kHeight};
  /// A context of the app's beside the view's, which lives throughout.
  CameraThread app{view};
  std::unique_ptr<CameraThread> camera;
  /// The app's own context on the camera thread, where the case has one: made, looked at and ended
  /// there.
  std::optional<ForeignContext> appsOwn;
  std::shared_ptr<CameraRenderManager> manager;
  std::unique_ptr<ARRenderer> renderer;
  std::vector<GLuint> framebuffersBefore;
  std::vector<GLuint> gone;
};

// The names are counted as the next session's renderer has set up its surface, which is the next
// frame of a context of the group.
TEST_P(ClosedSessionTest, LeavesNothingInTheViewsGroupOverTenSessions) {
  app.manager = nullptr;
  const AppObjects objects(app);
  LiveNames first;
  LiveNames last;
  std::optional<int> firstChanged;
  openRenderer();
  for (int session = 1; session <= kSessions; ++session) {
    runSession(session);
    if (HasFatalFailure()) return;
    endSession();
    openRenderer();
    checkAppFramebuffers();
    last = countLiveNames();
    if (session == 1) first = last;
    if (!firstChanged && last != first) firstChanged = session;
  }
  renderer->onSurfaceDestroyed();
  renderer.reset();
  EXPECT_EQ(last, first) << "first changed after session " << firstChanged.value_or(0);
  EXPECT_FALSE(core::rendering::opengl::ContextLegacies::anyLeft());
  EXPECT_EQ(objects.alive(), objects.all());
  EXPECT_EQ(objects.texturesAsMade(), AppObjects::kTextures);
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
  EXPECT_EQ(app.run(glGetError), GLenum{GL_NO_ERROR});
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
  const auto [first, cleanup, surfaceDestroyed, closedOn, driver] = info.param;
  constexpr const char* kFirst[] = {"RendererFirst", "ManagerFirst"};
  constexpr const char* kClosedOn[] = {"OnTheRenderThread", "OnAnotherThread",
                                       "OnTheCameraThreadInAContextOfTheApps"};
  constexpr const char* kDriver[] = {"", "OnADriverSharingNoFramebuffers"};
  return std::string(kFirst[static_cast<int>(first)]) +
         (cleanup ? "AfterCleanup" : "WithoutCleanup") +
         (surfaceDestroyed ? "AndSurfaceDestroyed" : "AndNoSurfaceDestroyed") +
         kClosedOn[static_cast<int>(closedOn)] + kDriver[static_cast<int>(driver)];
}

INSTANTIATE_TEST_SUITE_P(
    Closed, ClosedSessionTest,
    testing::Combine(testing::Values(First::TheRenderer, First::TheManager), testing::Bool(),
                     testing::Bool(),
                     testing::Values(ClosedOn::TheRenderThread, ClosedOn::AnotherThread,
                                     ClosedOn::TheCameraThreadInAContextOfTheApps),
                     testing::Values(Driver::SharingFramebuffers, Driver::SharingNoFramebuffers)),
    caseName);

class ClosedRendererAfterItsContextIsLostTest : public testing::TestWithParam<ClosedOn> {};

// Closed once the view's context has gone, the renderer hands on names of a group that is gone: the
// next session's renderer, in the new context, must delete nothing of the app's there, whose names
// are the same numbers. On the render thread the renderer's context is still the thread's then, in
// a real context that is not its own, and which has the lost one's handle.
TEST_P(ClosedRendererAfterItsContextIsLostTest, DeletesNothingOfTheNewGroup) {
  auto view = std::make_unique<host::GLSurface>(16, 12);
  view->makeCurrent();
  auto renderer = std::make_unique<ARRenderer>(nullptr);
  renderer->onSurfaceCreated();
  renderer->onSurfaceChanged(16, 12);
  addSquareTo(*renderer);
  renderer->onDrawFrame(1);
  ASSERT_THAT(view->pixel(12, 3), IsRgb(0, 0, 255));

  replaceTheViewsContext(view);
  passForTheLostContext();
  CameraThread app(*view);
  app.manager = nullptr;
  const AppObjects objects(app);
  const LiveNames before = countLiveNames();
  if (GetParam() == ClosedOn::AnotherThread) {
    std::thread([&] { renderer.reset(); }).join();
  } else {
    renderer.reset();
  }
  {
    // Closed in the view's context, as it keeps its mark there after onSurfaceDestroyed.
    ARRenderer next(nullptr);
    next.onSurfaceCreated();
    next.onSurfaceDestroyed();
  }
  EXPECT_EQ(countLiveNames(), before);
  EXPECT_FALSE(core::rendering::opengl::ContextLegacies::anyLeft());
  EXPECT_EQ(objects.alive(), objects.all());
  EXPECT_EQ(objects.texturesAsMade(), AppObjects::kTextures);
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

INSTANTIATE_TEST_SUITE_P(Closed, ClosedRendererAfterItsContextIsLostTest,
                         testing::Values(ClosedOn::TheRenderThread, ClosedOn::AnotherThread),
                         [](const testing::TestParamInfo<ClosedOn>& info) {
                           return info.param == ClosedOn::TheRenderThread ? "OnTheRenderThread"
                                                                          : "OnAnotherThread";
                         });

}  // namespace
}  // namespace camera
