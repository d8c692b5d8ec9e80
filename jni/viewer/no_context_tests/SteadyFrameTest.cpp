#include <EGL/egl.h>
#include <gmock/gmock.h>

#include <iostream>
#include <string>
#include <vector>

#include "camera/AppSquare.h"
#include "camera/CameraThread.h"
#include "camera/RenderThreadSteps.h"
#include "host/GLSurface.h"
#include "testkit/GLCallsWithoutContext.h"
#include "viewer/ARRenderer.h"

namespace {

using testing::AnyOf;
using testing::Contains;
using testing::Not;

constexpr int kWidth = 16;
constexpr int kHeight = 12;

// Telling the view's context from a new one with its handle costs GL calls, which a frame that
// deletes nothing does without: the mark is asked only where a name is deleted.
TEST(SteadyFrameTest, AsksNoMarkOfTheRealContext) {
  const host::GLSurface view(kWidth, kHeight);
  view.makeCurrent();
  camera::CameraThread camera(view);
  ARRenderer renderer(camera.manager);
  renderer.onSurfaceCreated();
  renderer.onSurfaceChanged(kWidth, kHeight);
  camera::addSquareTo(renderer);
  camera.start(kWidth, kHeight);
  // Sets the delay line up as the camera's output.
  renderer.onDrawFrame(0);
  constexpr int kFrames = 4;
  camera::showGreyFrames(camera, renderer, view, 1, kFrames, 90);

  camera.feed(kFrames + 1, camera::plainFrame(kWidth, kHeight, 120));
  ASSERT_EQ(renderer.selectCameraFrame(kFrames + 1), std::uint64_t{kFrames + 1});
  std::vector<std::string> names;
  {
    const testkit::GLCallsInContext calls(eglGetCurrentContext());
    renderer.onDrawFrame(kFrames + 1);
    names = calls.names();
  }
  EXPECT_THAT(names, Not(Contains(AnyOf("glIsRenderbuffer", "glGetRenderbufferParameteriv",
                                        "glIsFramebuffer", "glGetVertexAttribfv"))));
  std::cout << "GL calls of a steady frame: " << names.size() << '\n';
  EXPECT_THAT(view.pixel(kWidth / 2, kHeight / 2), testkit::IsRgb(120, 120, 120));
  camera.stop();
  renderer.onSurfaceDestroyed();
}

}  // namespace
