#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "camera/AppSquare.h"
#include "camera/ForeignContext.h"
#include "camera/LiveNames.h"
#include "core/rendering/opengl/ContextLegacies.h"
#include "host/GLSurface.h"
#include "testkit/GLCallsWithoutContext.h"
#include "testkit/GLTest.h"
#include "viewer/ARRenderer.h"

namespace {

using camera::ForeignContext;
using testing::IsEmpty;

// The app has made a context of its own current on the render thread, where the renderer's
// context is still in the thread's slot: the renderer asks nothing there, and hands all on to the
// next renderer's context in the view's.
TEST(ClosedRendererInAForeignContextTest, CallsNoGLThereAndLeavesNothingToTheNextRenderer) {
  constexpr int kWidth = 16;
  constexpr int kHeight = 12;
  const host::GLSurface view(kWidth, kHeight);
  view.makeCurrent();
  const camera::LiveNames before = camera::countLiveNames();
  auto renderer = std::make_unique<ARRenderer>(nullptr);
  renderer->onSurfaceCreated();
  renderer->onSurfaceChanged(kWidth, kHeight);
  camera::addSquareTo(*renderer);
  renderer->onDrawFrame(1);
  ASSERT_THAT(view.pixel(12, 3), testkit::IsRgb(0, 0, 255));
  ASSERT_NE(camera::countLiveNames(), before);

  std::optional<ForeignContext> appsOwn(std::in_place);
  {
    const testkit::GLCallsInContext calls(appsOwn->context());
    renderer.reset();
    EXPECT_THAT(calls.names(), IsEmpty());
  }
  EXPECT_EQ(appsOwn->intactObjects(), ForeignContext::all());
  EXPECT_TRUE(appsOwn->keepsItsBindings());
  appsOwn.reset();

  view.makeCurrent();
  {
    // Closed in the view's context, as it keeps its mark there after onSurfaceDestroyed.
    ARRenderer next(nullptr);
    next.onSurfaceCreated();
    next.onSurfaceDestroyed();
  }
  // The view's real context still uses the square's program, which GL deletes once it does not.
  glUseProgram(0);
  EXPECT_EQ(camera::countLiveNames(), before);
  EXPECT_FALSE(core::rendering::opengl::ContextLegacies::anyLeft());
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

}  // namespace
