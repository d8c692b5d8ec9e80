#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <memory>
#include <string>

#include "camera/AppObjects.h"
#include "camera/CameraThread.h"
#include "camera/RenderThreadSteps.h"
#include "core/model/Texture.h"
#include "core/rendering/opengl/ContextLegacies.h"
#include "core/rendering/opengl/renderables/QuadRenderable.h"
#include "core/scenegraph/drivers/ConstantDriver.h"
#include "ostrium/geom/Transform.h"
#include "testkit/GLTest.h"
#include "testkit/RecycledEGLHandles.h"
#include "viewer/ARRenderer.h"

namespace camera {
namespace {

using core::rendering::AbstractRenderable;
using testkit::IsRgb;

constexpr int kWidth = 16;
constexpr int kHeight = 12;
constexpr host::Rgba kRed{255, 0, 0, 255};

/// A red picture of 2 x 2 pixels on a quad at the top right of a 16 x 12 screen.
std::shared_ptr<AbstractRenderable> redQuadFor(ARRenderer& renderer) {
  auto image = std::make_shared<core::util::ImageData>();
  image->resize(2, 2, core::util::PixelFormat::RGBA8888);
  for (int pixel = 0; pixel < 4; ++pixel)
    std::copy(kRed.begin(), kRed.end(), image->data + 4 * pixel);
  const auto material = std::make_shared<core::model::MaterialBase>();
  material->texture_ = std::make_shared<core::model::Texture>(image);
  // It faces away from the UI's camera.
  material->doubleSided_ = true;
  return std::make_shared<core::rendering::opengl::renderables::QuadRenderable>(
      4, 4, material, renderer.genericShaderManager());
}

std::shared_ptr<core::scenegraph::Node> addNodeTo(ARRenderer& renderer) {
  auto node = std::make_shared<core::scenegraph::Node>();
  node->setDrivers({std::make_shared<core::scenegraph::drivers::ConstantDriver>(
      zembrit::geom::translationMatrix(14, 2, -0.999f))});
  renderer.sceneGraph()->addNode(renderer.uiNode(), node);
  return node;
}

void showTheSurface(ARRenderer& renderer, const host::GLSurface& view, std::uint64_t frame) {
  renderer.onSurfaceCreated();
  renderer.onSurfaceChanged(kWidth, kHeight);
  renderer.onDrawFrame(frame);
  EXPECT_THAT(view.pixel(12, 3), IsRgb(255, 0, 0));
}

constexpr int kLosses = 40;

// Losses in GLSurfaceView's order, where the new view context may have the lost one's handle, and
// so passes for the engine's: a textured quad of the lost surface, reset there before
// onSurfaceCreated, as for GL objects of a surface that is gone, must delete none of what the app
// has made in the new context at the same numbers, and is drawn again once the surface is made.
TEST(LostSurfaceContentTest, ResetBeforeTheNewSurfaceDeletesNoneOfTheAppsObjects) {
  auto view = std::make_unique<host::GLSurface>(kWidth, kHeight);
  view->makeCurrent();
  ARRenderer renderer(nullptr);
  const auto node = addNodeTo(renderer);
  const std::shared_ptr<AbstractRenderable> quad = redQuadFor(renderer);
  node->setRenderable(quad);
  showTheSurface(renderer, *view, 0);
  int handedOn = 0;
  for (int loss = 1; loss <= kLosses; ++loss) {
    SCOPED_TRACE("loss " + std::to_string(loss));
    const EGLContext lost = eglGetCurrentContext();
    replaceTheViewsContext(view);
    if (eglGetCurrentContext() == lost) {
      ++handedOn;
    } else {
      passForTheLostContext();
    }
    CameraThread app(*view);
    app.manager = nullptr;
    const AppObjects objects(app, AppObjects::OnScreenOnly{});
    quad->reset();
    showTheSurface(renderer, *view, loss);
    EXPECT_EQ(objects.alive(), objects.all());
    EXPECT_EQ(objects.texturesAsMade(), AppObjects::kTextures);
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
  }
  if (testkit::recyclesEGLHandles()) {
    EXPECT_EQ(handedOn, kLosses) << "every new context has the lost one's handle";
  }
  renderer.onSurfaceDestroyed();
  EXPECT_FALSE(core::rendering::opengl::ContextLegacies::anyLeft());
}

}  // namespace
}  // namespace camera
