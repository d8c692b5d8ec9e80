#include <GLES2/gl2.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

#include "camera/CameraThread.h"
#include "camera/LiveNames.h"
#include "testkit/GLCallsWithoutContext.h"
#include "testkit/GLTest.h"
#include "viewer/camera/DelayFramebufferHolder.h"

namespace camera {
namespace {

using core::util::PixelFormat;
using testing::IsEmpty;
using testkit::GLCallsWithoutContext;

/// Where the camera's objects are used or dropped without a real context.
enum class Thread {
  /// One that never had a context.
  Another,
  /// The camera thread, once it has released its context as an app does before it ends the thread;
  /// the manager's GLContext is still its own.
  TheCamera,
  /// The render thread once its surface has gone, with its GLContext.
  TheRender,
};

std::string threadName(Thread thread) {
  constexpr const char* kNames[] = {"OnAnotherThread", "OnTheCameraThread", "OnTheRenderThread"};
  return kNames[static_cast<int>(thread)];
}

/// The test's own thread is the render thread.
class CameraWithoutContextTest : public testkit::GLTest {
 protected:
  /// As while the camera runs: frames are drawn, and one of them is on show.
  void drawFrames() {
    manager->addOutput("display", {8, 4}, display);
    camera.run([&] {
      manager->initialize({8, 4, RenderInputSpec::Type::Yuv});
      holder = std::make_unique<YUVTextureHolder>(8, 4);
      for (int i = 1; i <= 25; ++i) {
        holder->setupYUVFrame(plainFrame(8, 4, 10 * i));
        manager->processFrame(i, topRowFirst());
      }
    });
    ASSERT_EQ(display->setRenderFrame(25), 25u);
  }

  /// Runs `work` on the thread without a real context, and returns the GL functions that any thread
  /// without one called meanwhile.
  std::vector<std::string> callsWithoutContext(Thread thread, const std::function<void()>& work) {
    const GLCallsWithoutContext calls;
    switch (thread) {
      case Thread::Another:
        std::thread(work).join();
        break;
      case Thread::TheCamera:
        camera.run([&] {
          host::GLSurface::releaseCurrent();
          work();
        });
        break;
      case Thread::TheRender:
        host::GLSurface::releaseCurrent();
        work();
        canvas->surface.makeCurrent();
        break;
    }
    return calls.names();
  }

  CameraThread camera{canvas->surface};
  /// The test holds the last references.
  std::shared_ptr<CameraRenderManager> manager = std::exchange(camera.manager, nullptr);
  std::unique_ptr<YUVTextureHolder> holder;
  std::shared_ptr<DelayFramebufferHolder> display =
      std::make_shared<DelayFramebufferHolder>(PixelFormat::X8X8X8);
};

/// And whether the camera thread cleaned up first, as the demo does, with its context current.
class DroppedWithoutContextTest : public CameraWithoutContextTest,
                                  public testing::WithParamInterface<std::tuple<Thread, bool>> {};

// What they leave passes to the view, which deletes it at its next frame, in its real context.
TEST_P(DroppedWithoutContextTest,
       TheManagerAndTheHoldersCallNoGLAndLeaveNothingAfterTheViewsFrame) {
  const auto [thread, cleanup] = GetParam();
  const LiveNames before = countLiveNames();
  drawFrames();
  if (cleanup) {
    camera.run([&] {
      holder.reset();
      manager->cleanup();
    });
  }
  EXPECT_THAT(callsWithoutContext(thread,
                                  [&] {
                                    holder.reset();
                                    manager.reset();
                                    display.reset();
                                  }),
              IsEmpty());
  const GLCallsWithoutContext calls;
  context()->runPendingTasks();
  EXPECT_THAT(calls.names(), IsEmpty());
  // Its real context still uses the camera's program, which GL deletes only once it has gone.
  camera.loseContext(canvas->surface);
  EXPECT_EQ(countLiveNames(), before);
}

INSTANTIATE_TEST_SUITE_P(Dropped, DroppedWithoutContextTest,
                         testing::Combine(testing::Values(Thread::Another, Thread::TheCamera,
                                                          Thread::TheRender),
                                          testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<Thread, bool>>& info) {
                           return threadName(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "AfterCleanup" : "WithoutCleanup");
                         });

class UsedWithoutContextTest : public CameraWithoutContextTest,
                               public testing::WithParamInterface<Thread> {};

TEST_P(UsedWithoutContextTest, EachCallFailsOrGoesOnWithoutGL) {
  drawFrames();
  const auto frame = plainFrame(8, 4, 90);
  const struct {
    const char* call;
    std::function<void()> work;
  } steps[] = {
      {"setupYUVFrame", [&] { EXPECT_THROW(holder->setupYUVFrame(frame), std::runtime_error); }},
      {"processFrame",
       [&] { EXPECT_THROW(manager->processFrame(30, topRowFirst()), std::runtime_error); }},
      {"initialize",
       [&] {
         EXPECT_THROW(manager->initialize({8, 4, RenderInputSpec::Type::Yuv}), std::runtime_error);
       }},
      // Made here, it has no textures, and makes them at no frame.
      {"a new holder",
       [&] {
         YUVTextureHolder another(8, 4);
         EXPECT_THROW(another.setupYUVFrame(frame), std::runtime_error);
       }},
      {"cleanup", [&] { manager->cleanup(); }},
      {"dropping the holder and the manager",
       [&] {
         holder.reset();
         manager.reset();
       }},
  };
  for (const auto& step : steps) {
    EXPECT_THAT(callsWithoutContext(GetParam(), step.work), IsEmpty()) << step.call;
  }
}

INSTANTIATE_TEST_SUITE_P(Used, UsedWithoutContextTest,
                         testing::Values(Thread::Another, Thread::TheCamera, Thread::TheRender),
                         [](const testing::TestParamInfo<Thread>& info) {
                           return threadName(info.param);
                         });

// The camera thread's last callback, once a thread that it handed its real context to has set the
// manager up: both calls are refused there, and reach no GL.
TEST_F(CameraWithoutContextTest, TheFrameOfAThreadThatHandedItsContextOverCallsNoGL) {
  drawFrames();
  CameraThread next;
  next.takeContextOf(camera);
  next.manager = manager;
  next.start(8, 4);
  const GLCallsWithoutContext calls;
  camera.run([&] {
    EXPECT_THROW(holder->setupYUVFrame(plainFrame(8, 4, 90)), std::runtime_error);
    EXPECT_THROW(manager->processFrame(30, topRowFirst()), std::runtime_error);
    holder.reset();
  });
  EXPECT_THAT(calls.names(), IsEmpty());
  EXPECT_TRUE(manager->inputSpec());
}

}  // namespace
}  // namespace camera
