#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "camera/CameraThread.h"
#include "camera/LiveNames.h"
#include "core/rendering/opengl/ContextLegacies.h"
#include "core/rendering/opengl/GLContext.h"
#include "viewer/ARRenderer.h"
#include "viewer/media/VideoTextureName.h"

namespace camera {
namespace {

using core::rendering::opengl::GLContext;

constexpr int kWidth = 16;
constexpr int kHeight = 12;

GLint boundExternalTexture() {
  GLint bound = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_EXTERNAL_OES, &bound);
  return bound;
}

// A session's renderer closed on another thread, as the guide allows, cannot unbind what it drew
// with in the view's context. The camera's context deletes it there, which unbinds it nowhere
// else, and code of the view's context that puts a binding back as it found it, as the guide asks
// of an app and as a player does that fills the next video's texture, makes a new object of that
// number, which nothing deletes: one texture more for every such session.
TEST(RendererClosedElsewhereTest, LeavesTheNextOneNoTextureBoundInTheViewsContext) {
  host::GLSurface view{kWidth, kHeight};
  view.makeCurrent();
  CameraThread camera{view};
  camera.start(kWidth, kHeight);
  const int before = countLiveNames().textures;

  auto renderer = std::make_unique<ARRenderer>(camera.manager);
  renderer->onSurfaceCreated();
  core::rendering::opengl::VideoTextureName video;
  // As the video's quad draws its frame.
  GLContext::requireCurrent()->bindTexture(GL_TEXTURE0, GL_TEXTURE_EXTERNAL_OES,
                                           video.makeIfNone());
  std::thread([&] {
    video.drop();
    renderer.reset();
  }).join();

  // The camera's next frame claims what the closed renderer handed on, and deletes it there.
  camera.run([] { GLContext::requireCurrent()->runPendingTasks(); });
  ASSERT_FALSE(core::rendering::opengl::ContextLegacies::anyLeft());
  auto next = std::make_unique<ARRenderer>(camera.manager);
  next->onSurfaceCreated();
  EXPECT_EQ(boundExternalTexture(), 0) << "the new context's cache takes it to be unbound";
  glBindTexture(GL_TEXTURE_EXTERNAL_OES, boundExternalTexture());

  EXPECT_EQ(countLiveNames().textures, before);
  next->onSurfaceDestroyed();
  next.reset();
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

}  // namespace
}  // namespace camera
