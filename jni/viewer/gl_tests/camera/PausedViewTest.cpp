#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "camera/AppSquare.h"
#include "camera/CameraThread.h"
#include "camera/LiveNames.h"
#include "camera/RenderThreadSteps.h"
#include "core/rendering/opengl/ContextLegacies.h"
#include "testkit/GLTest.h"
#include "viewer/ARRenderer.h"

namespace camera {
namespace {

using testkit::IsRgb;

/// The test's own thread is GLSurfaceView's GL thread, and calls the renderer as that does. A
/// camera thread, which the app closes in its onPause and opens again at resume, feeds frames of
/// one grey, and a square of the app's is on screen.
class PausedViewTest : public testing::TestWithParam<Pause> {
 protected:
  static constexpr int kPauses = 4;
  static constexpr int kFrames = 10;
  static constexpr int kWidth = 16;
  static constexpr int kHeight = 12;
  static constexpr int kGreyStep = 40;

  PausedViewTest() {
    view->makeCurrent();
    addSquareTo(*renderer);
    camera.start(kWidth, kHeight);
    renderer->onSurfaceCreated();
    renderer->onSurfaceChanged(kWidth, kHeight);
  }

  void pauseAndResume() {
    pauseTheView(*renderer, view, GetParam());
    camera.stop();
    resumeTheView(*renderer, view, GetParam(), kWidth, kHeight);
    if (GetParam() == Pause::LosingTheContext) camera.loseContext(*view);
    camera.start(kWidth, kHeight);
    // The guide's step after the camera has been set up again.
    renderer->setCameraEnabled(false);
    renderer->setCameraEnabled(true);
  }

  /// Of `kFrames` camera frames, each of a grey that no frame before showed, those that the screen
  /// shows under the app's square. The first frame drawn sets the camera up.
  int framesShown(std::uint64_t from, int grey) {
    renderer->onDrawFrame(from);
    int shown = 0;
    for (std::uint64_t i = from + 1; i <= from + kFrames; ++i) {
      camera.feed(i, plainFrame(kWidth, kHeight, grey));
      const bool selected = renderer->selectCameraFrame(i) == i;
      renderer->onDrawFrame(i);
      const bool picture =
          testing::Value(view->pixel(kWidth / 2, kHeight / 2), IsRgb(grey, grey, grey));
      const bool square = testing::Value(view->pixel(12, 3), IsRgb(0, 0, 255));
      if (selected && picture && square) ++shown;
    }
    return shown;
  }

  std::unique_ptr<host::GLSurface> view = std::make_unique<host::GLSurface>(kWidth, kHeight);
  CameraThread camera{*view};
  std::unique_ptr<ARRenderer> renderer = std::make_unique<ARRenderer>(camera.manager);
};

// After every pause the picture and the content come back at once, in the context kept as in a new
// one, and the names that live stay as many as after the first surface's frames.
TEST_P(PausedViewTest, ShowsThePictureAfterEveryPauseAndKeepsTheNamesFlat) {
  ASSERT_EQ(framesShown(0, kGreyStep), kFrames);
  const LiveNames first = countLiveNames();
  for (int pause = 1; pause <= kPauses; ++pause) {
    SCOPED_TRACE("after pause " + std::to_string(pause));
    pauseAndResume();
    const std::uint64_t from = static_cast<std::uint64_t>(kFrames + 1) * pause;
    EXPECT_EQ(framesShown(from, kGreyStep * (pause + 1) % 256), kFrames);
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    EXPECT_EQ(countLiveNames(), first);
  }
  pauseTheView(*renderer, view, Pause::KeepingTheContext);
  view->makeCurrent();
  renderer.reset();
  camera.stop();
  EXPECT_FALSE(core::rendering::opengl::ContextLegacies::anyLeft());
}

INSTANTIATE_TEST_SUITE_P(Pauses, PausedViewTest,
                         testing::Values(Pause::KeepingTheContext, Pause::LosingTheContext),
                         [](const testing::TestParamInfo<Pause>& info) {
                           return info.param == Pause::KeepingTheContext ? "KeepingTheContext"
                                                                         : "LosingTheContext";
                         });

}  // namespace
}  // namespace camera
