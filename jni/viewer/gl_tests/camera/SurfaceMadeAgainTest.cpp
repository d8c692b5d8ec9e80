#include <GLES2/gl2.h>

#include <memory>
#include <optional>
#include <string>

#include "camera/AppObjects.h"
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

/// Where a renderer's surfaces are made again, without onSurfaceDestroyed between.
enum class Surfaces {
  /// All in the view's real context, which lives on.
  InAContextThatLivesOn,
  /// All but the first in a new real context that replaced the view's, unseen by the engine, after
  /// the first had drawn: names start over in a new share group, where the app makes its objects
  /// first, at the numbers of the lost surface's.
  AfterALoss,
  /// The same, where the first surface was destroyed before its context went, as a paused app's is.
  AfterAPauseAndALoss,
  /// As after a loss, where the new real context has the lost one's handle.
  AfterALossThatHandsTheHandleOn,
};

/// The test's own thread is the render thread. A camera thread feeds every surface frames, and a
/// square of the app's is on screen.
class SurfaceMadeAgainTest : public testing::TestWithParam<Surfaces> {
 protected:
  static constexpr int kSurfaces = 8;
  static constexpr int kFrames = 3;
  static constexpr int kWidth = 16;
  static constexpr int kHeight = 12;
  static constexpr int kGreyStep = 30;

  SurfaceMadeAgainTest() {
    view->makeCurrent();
    addSquareTo(*renderer);
    if (GetParam() == Surfaces::InAContextThatLivesOn) makeAppObjects();
    camera.start(kWidth, kHeight);
  }

  /// What a phone does to a paused view: its context dies, the camera's with it, and both get new
  /// ones, the camera's sharing with the view's.
  void loseTheViewsContext() {
    objects.reset();
    app.reset();
    replaceTheViewsContext(view);
    if (GetParam() == Surfaces::AfterALossThatHandsTheHandleOn) passForTheLostContext();
    camera.loseContext(*view);
    makeAppObjects();
    camera.start(kWidth, kHeight);
  }

  void makeAppObjects() {
    app = std::make_unique<CameraThread>(*view);
    app->manager = nullptr;
    objects.emplace(*app);
  }

  /// A new surface, which shows the camera's frames under the app's square.
  void showCameraFramesOnANewSurface(int surface) {
    renderer->onSurfaceCreated();
    renderer->onSurfaceChanged(kWidth, kHeight);
    renderer->onDrawFrame(0);
    showGreyFrames(camera, *renderer, *view, static_cast<std::uint64_t>(kFrames) * surface, kFrames,
                   kGreyStep * surface);
    EXPECT_THAT(view->pixel(12, 3), IsRgb(0, 0, 255));
  }

  std::unique_ptr<host::GLSurface> view = std::make_unique<host::GLSurface>(kWidth, kHeight);
  CameraThread camera{*view};
  std::unique_ptr<ARRenderer> renderer = std::make_unique<ARRenderer>(camera.manager);
  /// A context of the app's beside the view's, and what the app made in the group.
  std::unique_ptr<CameraThread> app;
  std::optional<AppObjects> objects;
};

// Each surface made again first releases what the one before made, as onSurfaceDestroyed would:
// the names stay as many as after the first surface of the app's objects' group, and, after a
// loss, nothing of the new group is deleted, though its numbers are those of the lost surface's.
TEST_P(SurfaceMadeAgainTest, ReleasesTheOneBeforeAndKeepsTheNamesFlat) {
  std::optional<LiveNames> first;
  for (int surface = 1; surface <= kSurfaces; ++surface) {
    SCOPED_TRACE("surface " + std::to_string(surface));
    if (GetParam() != Surfaces::InAContextThatLivesOn && surface == 2) {
      if (GetParam() == Surfaces::AfterAPauseAndALoss) renderer->onSurfaceDestroyed();
      loseTheViewsContext();
    }
    showCameraFramesOnANewSurface(surface);
    if (HasFatalFailure()) return;
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    if (!objects) continue;
    EXPECT_EQ(objects->alive(), objects->all());
    EXPECT_EQ(objects->texturesAsMade(), AppObjects::kTextures);
    const LiveNames names = countLiveNames();
    if (!first) first = names;
    EXPECT_EQ(names, *first);
  }
  renderer->onSurfaceDestroyed();
  renderer.reset();
  camera.stop();
  EXPECT_FALSE(core::rendering::opengl::ContextLegacies::anyLeft());
  EXPECT_EQ(objects->alive(), objects->all());
}

std::string surfacesName(const testing::TestParamInfo<Surfaces>& info) {
  constexpr const char* kNames[] = {"InAContextThatLivesOn", "AfterALoss", "AfterAPauseAndALoss",
                                    "AfterALossThatHandsTheHandleOn"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Surfaces, SurfaceMadeAgainTest,
                         testing::Values(Surfaces::InAContextThatLivesOn, Surfaces::AfterALoss,
                                         Surfaces::AfterAPauseAndALoss,
                                         Surfaces::AfterALossThatHandsTheHandleOn),
                         surfacesName);

}  // namespace
}  // namespace camera
