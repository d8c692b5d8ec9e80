#include <GLES2/gl2.h>

#include <functional>
#include <memory>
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

/// Whether the camera thread has ended when the manager is closed on a thread of another GL user,
/// or still holds the manager's context; and whether that thread cleans up first.
using Case = std::tuple<bool, bool>;

/// The test's own thread is the render thread.
class ClosedInAForeignContextTest : public testkit::GLTest,
                                    public testing::WithParamInterface<Case> {
 protected:
  /// The GL functions called in the foreign thread's real context while it runs `work`.
  std::vector<std::string> callsInForeignContext(const std::function<void()>& work) {
    const GLCallsInContext calls(foreign.context());
    foreign.run(work);
    return calls.names();
  }

  ForeignThread foreign;
  std::unique_ptr<CameraThread> camera = std::make_unique<CameraThread>(canvas->surface);
  std::shared_ptr<DelayFramebufferHolder> display =
      std::make_shared<DelayFramebufferHolder>(PixelFormat::X8X8X8);
};

// Its real context is none of the engine's: the manager asks nothing there, and hands all on as
// from a thread without a context. The view deletes it at its next frame.
TEST_P(ClosedInAForeignContextTest, CallsNoGLThereAndLeavesNothingAfterTheViewsFrame) {
  const auto [cameraEnded, cleanup] = GetParam();
  const LiveNames before = countLiveNames();
  camera->start(8, 4);
  camera->manager->setOutput("display", {8, 4}, display);
  for (int i = 1; i <= 25; ++i) camera->feed(i, plainFrame(8, 4, 10 * i));
  ASSERT_EQ(display->setRenderFrame(25), 25u);
  camera->dropHolder();
  std::shared_ptr<CameraRenderManager> manager = std::exchange(camera->manager, nullptr);
  if (cameraEnded) camera.reset();

  if (cleanup) {
    EXPECT_THAT(callsInForeignContext([&] { manager->cleanup(); }), IsEmpty()) << "cleanup";
  }
  EXPECT_THAT(callsInForeignContext([&] {
                manager.reset();
                display.reset();
              }),
              IsEmpty())
      << "closing";
  context()->runPendingTasks();
  // Its real context still uses the camera's program, which GL deletes only once it has gone.
  camera.reset();
  EXPECT_EQ(countLiveNames(), before);
  EXPECT_FALSE(ContextLegacies::anyLeft());
  EXPECT_EQ(foreign.intactObjects(), ForeignThread::all());
  EXPECT_TRUE(foreign.keepsItsBindings());
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
  const auto [cameraEnded, cleanup] = info.param;
  return std::string(cameraEnded ? "OnceTheCameraThreadHasEnded" : "WhileTheCameraThreadHoldsIt") +
         (cleanup ? "AfterCleanup" : "WithoutCleanup");
}

INSTANTIATE_TEST_SUITE_P(Closed, ClosedInAForeignContextTest,
                         testing::Combine(testing::Bool(), testing::Bool()), caseName);

}  // namespace
}  // namespace camera
