#include <GLES2/gl2.h>
#include <gmock/gmock.h>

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

std::string currentName(const testing::TestParamInfo<Current>& info) {
  constexpr const char* kNames[] = {"TheAppsOwn", "TheAppsOwnWithAKnownHandle", "ANewViewContext"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Current, NotTheEnginesContextTest,
                         testing::Values(Current::TheAppsOwn, Current::TheAppsOwnWithAKnownHandle,
                                         Current::ANewViewContext),
                         currentName);

}  // namespace
