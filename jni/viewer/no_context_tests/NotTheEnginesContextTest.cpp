#include <GLES2/gl2.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "camera/AppSquare.h"
#include "camera/ForeignContext.h"
#include "camera/RenderThreadSteps.h"
#include "host/GLSurface.h"
#include "ostrium/log/LogOutput.h"
#include "testkit/GLCallsWithoutContext.h"
#include "testkit/GLTest.h"
#include "viewer/ARRenderer.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr int kWidth = 16;
constexpr int kHeight = 12;

/// The errors logged while it lives.
class LoggedMessages {
 public:
  LoggedMessages() {
    zembrit::setLogLevel(static_cast<int>(zembrit::LogLevel::Error));
    zembrit::setAndroidLogOutput(false);
    zembrit::addLogSink([this](zembrit::LogLevel, const char*, const char* message) {
      const std::lock_guard lock(mutex_);
      messages_.emplace_back(message);
    });
  }
  ~LoggedMessages() {
    zembrit::clearLogSinks();
    zembrit::setAndroidLogOutput(true);
    zembrit::setLogLevel(static_cast<int>(level_));
  }
  LoggedMessages(const LoggedMessages&) = delete;
  LoggedMessages& operator=(const LoggedMessages&) = delete;

  std::vector<std::string> all() const {
    const std::lock_guard lock(mutex_);
    return messages_;
  }

 private:
  const zembrit::LogLevel level_ = zembrit::getLogLevel();
  mutable std::mutex mutex_;
  std::vector<std::string> messages_;
};

/// The real context that is current on the render thread when the app calls the renderer.
enum class Current {
  /// One that the app made for GL work of its own.
  TheAppsOwn,
  /// The same, with the handle of a dead context that the engine drew in on the thread, as EGL
  /// may hand out again.
  TheAppsOwnWithAKnownHandle,
  /// A new view context, before onSurfaceCreated in it.
  ANewViewContext,
};

class NotTheEnginesContextTest : public testing::TestWithParam<Current> {};

// In a real context that is not the engine's on the thread, neither the surface's size nor a frame
// calls GL there, where the engine knows neither the state nor the names; the frame says why it
// draws nothing and what to do. The size is kept for the view's frames.
TEST_P(NotTheEnginesContextTest, SizeAndFrameCallNoGLThereAndTheFrameSaysWhy) {
  const host::GLSurface view(kWidth, kHeight);
  view.makeCurrent();
  ARRenderer renderer(nullptr);
  renderer.onSurfaceCreated();
  camera::addSquareTo(renderer);
  // An empty surface draws nothing: only the size set elsewhere lets the view's frame draw.
  renderer.onSurfaceChanged(0, 0);

  std::optional<camera::ForeignContext> appsOwn;
  std::unique_ptr<host::GLSurface> newView;
  if (GetParam() != Current::ANewViewContext) {
    appsOwn.emplace();
    if (GetParam() == Current::TheAppsOwnWithAKnownHandle) camera::passForTheLostContext();
  } else {
    newView = std::make_unique<host::GLSurface>(kWidth, kHeight);
    newView->makeCurrent();
    // A new surface holds whatever its memory held before.
    glClear(GL_COLOR_BUFFER_BIT);
  }
  const LoggedMessages logged;
  {
    const testkit::GLCallsInContext calls(eglGetCurrentContext());
    renderer.onSurfaceChanged(kWidth, kHeight);
    renderer.onDrawFrame(1);
    EXPECT_THAT(calls.names(), IsEmpty());
  }
  EXPECT_THAT(logged.all(), Contains(AllOf(HasSubstr("onDrawFrame"), HasSubstr("not the engine's"),
                                           HasSubstr("call onSurfaceCreated in this context"))));
  EXPECT_THAT(logged.all(), Not(Contains(HasSubstr("no context"))));
  if (appsOwn) {
    EXPECT_TRUE(appsOwn->keepsItsBindings());
  } else {
    EXPECT_THAT(newView->pixel(12, 3), testkit::IsRgba(0, 0, 0, 0));
  }

  view.makeCurrent();
  renderer.onDrawFrame(2);
  EXPECT_THAT(view.pixel(12, 3), testkit::IsRgb(0, 0, 255));
  renderer.onSurfaceDestroyed();
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

// A frame that draws nothing for want of a surface or of the engine's context says why and what to
// do once for each stretch of such frames, not at every frame; and the renderer draws again where
// the app has done it.
TEST(IdleFramesTest, SayWhyOnceForEachStretch) {
  constexpr int kIdleFrames = 3;
  auto view = std::make_unique<host::GLSurface>(kWidth, kHeight);
  view->makeCurrent();
  ARRenderer renderer(nullptr);
  camera::addSquareTo(renderer);
  const LoggedMessages logged;
  std::uint64_t frame = 0;
  const auto drawIdleFrames = [&] {
    for (int i = 0; i < kIdleFrames; ++i) renderer.onDrawFrame(++frame);
  };
  const auto logs = [&](const char* text) {
    return std::ranges::count_if(logged.all(), [text](const std::string& message) {
      return message.find("onDrawFrame") != std::string::npos &&
             message.find(text) != std::string::npos;
    });
  };
  const auto drawsTheSquare = [&] {
    renderer.onDrawFrame(++frame);
    EXPECT_THAT(view->pixel(12, 3), testkit::IsRgb(0, 0, 255));
  };

  drawIdleFrames();
  EXPECT_EQ(logs("no surface; call onSurfaceCreated"), 1);
  renderer.onSurfaceCreated();
  drawIdleFrames();
  EXPECT_EQ(logs("no size; call onSurfaceChanged"), 1);
  renderer.onSurfaceChanged(kWidth, kHeight);
  drawsTheSquare();
  for (int stretch = 1; stretch <= 2; ++stretch) {
    {
      const camera::ForeignContext appsOwn;
      drawIdleFrames();
    }
    EXPECT_EQ(logs("not the engine's"), stretch);
    view->makeCurrent();
    drawsTheSquare();
  }

  // A new view context, where the app calls no onSurfaceCreated: where EGL has given it the lost
  // one's handle, as the recycling stand-in does, only the engine's mark tells it from the lost
  // one, and the engine draws nothing there.
  camera::pauseTheView(renderer, view, camera::Pause::LosingTheContext);
  view = std::make_unique<host::GLSurface>(kWidth, kHeight);
  view->makeCurrent();
  camera::passForTheLostContext();
  glClear(GL_COLOR_BUFFER_BIT);
  renderer.onSurfaceChanged(kWidth, kHeight);
  drawIdleFrames();
  EXPECT_THAT(view->pixel(12, 3), testkit::IsRgba(0, 0, 0, 0));
  EXPECT_EQ(logs("no surface; call onSurfaceCreated"), 2);
  renderer.onSurfaceCreated();
  renderer.onSurfaceChanged(kWidth, kHeight);
  drawsTheSquare();
  EXPECT_EQ(logged.all().size(), 5U);
  renderer.onSurfaceDestroyed();
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

std::string currentName(const testing::TestParamInfo<Current>& info) {
  constexpr const char* kNames[] = {"TheAppsOwn", "TheAppsOwnWithAKnownHandle", "ANewViewContext"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Current, NotTheEnginesContextTest,
                         testing::Values(Current::TheAppsOwn, Current::TheAppsOwnWithAKnownHandle,
                                         Current::ANewViewContext),
                         currentName);

}  // namespace
