#include <GLES2/gl2.h>

#include <memory>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "camera/AppObjects.h"
#include "camera/CameraThread.h"
#include "camera/ForeignThread.h"
#include "camera/LiveNames.h"
#include "camera/ReusedFramebufferNumbers.h"
#include "camera/ShownFrame.h"
#include "core/rendering/opengl/ContextLegacies.h"
#include "testkit/GLTest.h"
#include "testkit/Matchers.h"
#include "viewer/camera/DelayFramebufferHolder.h"

namespace camera {
namespace {

using core::rendering::opengl::ContextLegacies;
using core::util::PixelFormat;
using testkit::IsRgb;

/// Where and when the app closes the manager of a camera run.
enum class ClosedOn {
  AnotherThread,
  TheRenderThread,
  /// Once the camera thread has released its real context, before the thread ends.
  TheCameraThreadAfterItsRelease,
  /// Before it releases it.
  TheCameraThreadWithItsContext,
  /// Once the camera thread has ended, on a thread of another GL user, which cleans up there too.
  AThreadOfAnotherGroup,
};

/// Whether the driver shares framebuffers within a share group, as Mesa does, or not: then the
/// camera's go with its context, and their numbers come back for other framebuffers.
enum class Driver { SharingFramebuffers, SharingNoFramebuffers };

using Case = std::tuple<ClosedOn, bool, Driver>;

/// The test's own thread is the render thread, whose view keeps its context and its display while
/// camera threads come and go: each run has a thread, a context and a manager of its own.
class ClosedManagerTest : public testkit::GLTest, public testing::WithParamInterface<Case> {
 protected:
  static constexpr int kRuns = 100;
  static constexpr int kFrames = 25;

  /// `initialize`, frames, the holder dropped, `cleanup` or not, the real context released and the
  /// thread ended, with the manager closed where the case has it; then the view draws a frame.
  void runCamera(int run) {
    const ClosedOn closedOn = std::get<ClosedOn>(GetParam());
    const Driver driver = std::get<Driver>(GetParam());
    const std::vector<GLuint> framebuffersBefore = liveFramebuffers();
    auto camera = std::make_unique<CameraThread>(canvas->surface);
    std::shared_ptr<CameraRenderManager> manager = camera->manager;
    camera->start(8, 4);
    manager->setOutput("display", {8, 4}, display);
    const int grey = 2 * run;
    const std::uint64_t from = static_cast<std::uint64_t>(kFrames) * run;
    for (std::uint64_t i = from; i < from + kFrames; ++i) camera->feed(i, plainFrame(8, 4, grey));
    ASSERT_EQ(display->setRenderFrame(from + kFrames - 1), from + kFrames - 1);
    EXPECT_THAT(shownBy(*display), IsRgb(grey, grey, grey));
    camera->dropHolder();
    const bool cleanup = std::get<bool>(GetParam());
    const bool foreign = closedOn == ClosedOn::AThreadOfAnotherGroup;
    if (cleanup && !foreign) camera->run([&] { manager->cleanup(); });
    camera->manager = nullptr;
    if (closedOn == ClosedOn::TheCameraThreadWithItsContext) camera->run([&] { manager.reset(); });

    std::vector<GLuint> gone;
    camera->run([&] {
      EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
      // They go with the real context. Mesa keeps them, and so they are deleted by hand.
      if (driver == Driver::SharingNoFramebuffers) {
        gone = deleteFramebuffersSince(framebuffersBefore);
      }
      host::GLSurface::releaseCurrent();
    });
    if (closedOn == ClosedOn::TheCameraThreadAfterItsRelease) camera->run([&] { manager.reset(); });
    camera.reset();
    if (closedOn == ClosedOn::AnotherThread) std::thread([&] { manager.reset(); }).join();
    if (foreign) {
      foreignThread.run([&] {
        if (cleanup) manager->cleanup();
        manager.reset();
      });
    }
    manager.reset();

    // Another context of the app's takes the numbers before the view's next frame.
    app.run([&] { makeFramebuffersAt(gone); });
    context()->runPendingTasks();
    EXPECT_EQ(app.run([&] { return countFramebuffers(gone); }), static_cast<int>(gone.size()));
    app.run([&] { glDeleteFramebuffers(static_cast<GLsizei>(gone.size()), gone.data()); });
  }

  /// A context of the app's beside the view's, which lives throughout.
  CameraThread app{canvas->surface};
  std::shared_ptr<DelayFramebufferHolder> display =
      std::make_shared<DelayFramebufferHolder>(PixelFormat::X8X8X8);
  /// Its objects share the numbers of the view's group, which no deletion there may reach.
  ForeignThread foreignThread;
};

TEST_P(ClosedManagerTest, LeavesNothingInTheViewsGroupOverAHundredRuns) {
  app.manager = nullptr;
  const AppObjects objects(app);
  LiveNames first;
  LiveNames last;
  std::optional<int> firstChanged;
  for (int run = 1; run <= kRuns; ++run) {
    runCamera(run);
    if (HasFatalFailure()) return;
    last = countLiveNames();
    if (run == 1) first = last;
    if (!firstChanged && last != first) firstChanged = run;
  }
  EXPECT_EQ(last, first) << "first changed after run " << firstChanged.value_or(0);
  EXPECT_FALSE(ContextLegacies::anyLeft());
  EXPECT_EQ(objects.alive(), objects.all());
  EXPECT_EQ(objects.texturesAsMade(), AppObjects::kTextures);
  EXPECT_EQ(app.run(glGetError), GLenum{GL_NO_ERROR});
  EXPECT_EQ(foreignThread.intactObjects(), ForeignThread::all());
  EXPECT_TRUE(foreignThread.keepsItsBindings());
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
  constexpr const char* kClosedOn[] = {
      "OnAnotherThread", "OnTheRenderThread", "OnTheCameraThreadAfterItsRelease",
      "OnTheCameraThreadWithItsContext", "OnAThreadOfAnotherGroup"};
  constexpr const char* kDriver[] = {"", "OnADriverSharingNoFramebuffers"};
  const auto [closedOn, cleanup, driver] = info.param;
  return std::string(kClosedOn[static_cast<int>(closedOn)]) +
         (cleanup ? "AfterCleanup" : "WithoutCleanup") + kDriver[static_cast<int>(driver)];
}

INSTANTIATE_TEST_SUITE_P(
    Closed, ClosedManagerTest,
    testing::Combine(testing::Values(ClosedOn::AnotherThread, ClosedOn::TheRenderThread,
                                     ClosedOn::TheCameraThreadAfterItsRelease,
                                     ClosedOn::TheCameraThreadWithItsContext,
                                     ClosedOn::AThreadOfAnotherGroup),
                     testing::Bool(),
                     testing::Values(Driver::SharingFramebuffers, Driver::SharingNoFramebuffers)),
    caseName);

using ClosedWithoutTheRenderersContextTest = testkit::GLTest;

// As on the render thread once its renderer is closed there: no context is in the thread's slot,
// and the view's real context, which shows the camera's group, stays current. The manager deletes
// all there at once, as the renderer's context that would inherit it may be gone.
TEST_F(ClosedWithoutTheRenderersContextTest, DeletesAllAtOnceInTheViewsRealContext) {
  const LiveNames before = countLiveNames();
  auto camera = std::make_unique<CameraThread>(canvas->surface);
  auto display = std::make_shared<DelayFramebufferHolder>(PixelFormat::X8X8X8);
  camera->start(8, 4);
  camera->manager->addOutput("display", {8, 4}, display);
  for (std::uint64_t i = 0; i < 25; ++i) camera->feed(i, plainFrame(8, 4, 40));
  camera->dropHolder();
  std::shared_ptr<CameraRenderManager> manager = std::exchange(camera->manager, nullptr);
  camera.reset();
  context()->clearCurrent(false);
  manager.reset();
  display.reset();
  const LiveNames afterTheClose = countLiveNames();
  const bool anyLeft = ContextLegacies::anyLeft();
  context()->setCurrent(false);
  EXPECT_EQ(afterTheClose, before);
  EXPECT_FALSE(anyLeft);
}

using ClosedAfterEveryContextIsLostTest = testkit::GLTest;

// What it hands on is of a group that has gone: no context of the new group may take its names,
// which are the app's there now.
TEST_F(ClosedAfterEveryContextIsLostTest, DeletesNothingOfTheNewGroup) {
  CameraThread camera(canvas->surface);
  auto display = std::make_shared<DelayFramebufferHolder>(PixelFormat::X8X8X8);
  camera.start(8, 4);
  camera.manager->addOutput("display", {8, 4}, display);
  for (std::uint64_t i = 0; i < 25; ++i) camera.feed(i, plainFrame(8, 4, 40));
  recreateSurface();
  camera.loseContext(canvas->surface);
  const AppObjects app(camera);
  const LiveNames before = countLiveNames();
  std::shared_ptr<CameraRenderManager> manager = std::exchange(camera.manager, nullptr);
  std::thread([&] { manager.reset(); }).join();
  camera.dropHolder();
  context()->runPendingTasks();
  EXPECT_EQ(countLiveNames(), before);
  EXPECT_FALSE(ContextLegacies::anyLeft());
  EXPECT_EQ(app.alive(), app.all());
  EXPECT_EQ(app.texturesAsMade(), AppObjects::kTextures);
  EXPECT_EQ(camera.run(glGetError), GLenum{GL_NO_ERROR});
}

}  // namespace
}  // namespace camera
