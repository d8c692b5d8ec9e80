#include <GLES2/gl2.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "camera/CameraThread.h"
#include "camera/ForeignThread.h"
#include "camera/LiveNames.h"
#include "core/rendering/opengl/ContextLegacies.h"
#include "testkit/GLCallsWithoutContext.h"
#include "testkit/GLTest.h"
#include "viewer/camera/DelayFramebufferHolder.h"

namespace camera {
namespace {

using core::rendering::opengl::ContextLegacies;
using core::util::PixelFormat;
using testing::IsEmpty;
using testkit::GLCallsInContext;

/// Where the app ends the camera in a real context of another GL user's.
enum class ClosedOn {
  /// A thread of that user's, once the camera thread has ended.
  AForeignThreadOnceTheCameraHasEnded,
  /// The same, while the camera thread still holds the manager's context.
  AForeignThreadWhileTheCameraHoldsIt,
  /// The camera thread itself, which has let the camera's real context go and made one of the
  /// app's own current: the manager's context is still in its slot. The holder is closed there too.
  TheCameraThreadInAContextOfTheApps,
  /// The same, where the holder was closed before, in the camera's real context.
  TheCameraThreadInAContextOfTheAppsAfterItsHolder,
};

/// Where it closes the manager, and whether it cleans up there first.
using Case = std::tuple<ClosedOn, bool>;

/// The test's own thread is the render thread.
class ClosedInAForeignContextTest : public testkit::GLTest,
                                    public testing::WithParamInterface<Case> {
 protected:
  ~ClosedInAForeignContextTest() override {
    if (camera) camera->run([&] { appsOwn.reset(); });
  }

  ClosedOn closedOn() const { return std::get<ClosedOn>(GetParam()); }
  bool onTheCameraThread() const {
    return closedOn() == ClosedOn::TheCameraThreadInAContextOfTheApps ||
           closedOn() == ClosedOn::TheCameraThreadInAContextOfTheAppsAfterItsHolder;
  }

  /// Runs `work` where the case closes the manager, and returns the GL functions called in the
  /// foreign real context meanwhile.
  std::vector<std::string> callsInForeignContext(const std::function<void()>& work) {
    if (!onTheCameraThread()) {
      const GLCallsInContext calls(foreign.context());
      foreign.run(work);
      return calls.names();
    }
    const GLCallsInContext calls(camera->run([&] { return appsOwn->context(); }));
    camera->run(work);
    return calls.names();
  }

  /// The foreign context's objects as they are, and its bindings.
  std::pair<int, bool> foreignState() {
    if (!onTheCameraThread()) return {foreign.intactObjects(), foreign.keepsItsBindings()};
    return camera->run(
        [&] { return std::pair(appsOwn->intactObjects(), appsOwn->keepsItsBindings()); });
  }

  ForeignThread foreign;
  std::unique_ptr<CameraThread> camera = std::make_unique<CameraThread>(canvas->surface);
  /// Made and ended on the camera thread.
  std::optional<ForeignContext> appsOwn;
  std::shared_ptr<DelayFramebufferHolder> display =
      std::make_shared<DelayFramebufferHolder>(PixelFormat::X8X8X8);
};

// Its real context is none of the engine's: the manager asks nothing there, and hands all on as
// from a thread without a context. The view deletes it at its next frame.
TEST_P(ClosedInAForeignContextTest, CallsNoGLThereAndLeavesNothingAfterTheViewsFrame) {
  const bool cleanup = std::get<bool>(GetParam());
  const LiveNames before = countLiveNames();
  camera->start(8, 4);
  camera->manager->setOutput("display", {8, 4}, display);
  for (int i = 1; i <= 25; ++i) camera->feed(i, plainFrame(8, 4, 10 * i));
  ASSERT_EQ(display->setRenderFrame(25), 25u);
  std::unique_ptr<YUVTextureHolder> holder;
  if (closedOn() == ClosedOn::TheCameraThreadInAContextOfTheApps) {
    camera->swapHolder(holder);
  } else {
    camera->dropHolder();
  }
  if (onTheCameraThread()) {
    camera->run([&] {
      host::GLSurface::releaseCurrent();
      appsOwn.emplace();
    });
  }
  std::shared_ptr<CameraRenderManager> manager = std::exchange(camera->manager, nullptr);
  if (closedOn() == ClosedOn::AForeignThreadOnceTheCameraHasEnded) camera.reset();

  if (cleanup) {
    EXPECT_THAT(callsInForeignContext([&] { manager->cleanup(); }), IsEmpty()) << "cleanup";
  }
  EXPECT_THAT(callsInForeignContext([&] {
                holder.reset();
                manager.reset();
                display.reset();
              }),
              IsEmpty())
      << "closing";
  const auto [intact, keepsItsBindings] = foreignState();
  context()->runPendingTasks();
  // Its real context still uses the camera's program, which GL deletes only once it has gone.
  if (camera) camera->run([&] { appsOwn.reset(); });
  camera.reset();
  EXPECT_EQ(countLiveNames(), before);
  EXPECT_FALSE(ContextLegacies::anyLeft());
  EXPECT_EQ(intact, ForeignContext::all());
  EXPECT_TRUE(keepsItsBindings);
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
  constexpr const char* kClosedOn[] = {"OnceTheCameraThreadHasEnded", "WhileTheCameraThreadHoldsIt",
                                       "OnTheCameraThreadInAContextOfTheApps",
                                       "OnTheCameraThreadInAContextOfTheAppsAfterItsHolder"};
  const auto [closedOn, cleanup] = info.param;
  return std::string(kClosedOn[static_cast<int>(closedOn)]) +
         (cleanup ? "AfterCleanup" : "WithoutCleanup");
}

INSTANTIATE_TEST_SUITE_P(
    Closed, ClosedInAForeignContextTest,
    testing::Combine(testing::Values(ClosedOn::AForeignThreadOnceTheCameraHasEnded,
                                     ClosedOn::AForeignThreadWhileTheCameraHoldsIt,
                                     ClosedOn::TheCameraThreadInAContextOfTheApps,
                                     ClosedOn::TheCameraThreadInAContextOfTheAppsAfterItsHolder),
                     testing::Bool()),
    caseName);

}  // namespace
}  // namespace camera
