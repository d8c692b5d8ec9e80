#include <EGL/egl.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/model/Texture.h"
#include "core/rendering/opengl/renderables/QuadRenderable.h"
#include "core/scenegraph/drivers/ConstantDriver.h"
#include "host/GLSurface.h"
#include "ostrium/geom/Transform.h"
#include "testkit/GLCallsWithoutContext.h"
#include "viewer/ARRenderer.h"

namespace {

using core::scenegraph::Node;

constexpr int kWidth = 16;
constexpr int kHeight = 12;

/// What the view's context calls to tell itself from a new one with its handle.
constexpr std::array kMarkQueries{"glIsRenderbuffer", "glGetRenderbufferParameteriv",
                                  "glIsFramebuffer", "glGetFramebufferAttachmentParameteriv",
                                  "glGetVertexAttribfv"};

/// A quad of the UI with a picture of its own, 1 x 1 pixels.
std::shared_ptr<Node> addTexturedQuadTo(ARRenderer& renderer) {
  auto image = std::make_shared<core::util::ImageData>();
  image->resize(1, 1, core::util::PixelFormat::RGBA8888);
  std::fill_n(image->data, 4, 255);
  const auto material = std::make_shared<core::model::MaterialBase>();
  material->texture_ = std::make_shared<core::model::Texture>(image);
  material->doubleSided_ = true;
  auto node = std::make_shared<Node>();
  node->setDrivers({std::make_shared<core::scenegraph::drivers::ConstantDriver>(
      zembrit::geom::translationMatrix(8, 6, -0.999f))});
  node->setRenderable(std::make_shared<core::rendering::opengl::renderables::QuadRenderable>(
      2, 2, material, renderer.genericShaderManager()));
  renderer.sceneGraph()->addNode(renderer.uiNode(), node);
  return node;
}

enum class Path {
  /// Dropped on another thread: deleted at the render thread's next frame.
  NextFrame,
  /// Deleted where the surface is let go.
  SurfaceDestroyed,
};

struct DeletionCalls {
  long textureDeletions = 0;
  long markQueries = 0;
};

DeletionCalls countRun(const std::vector<std::string>& names) {
  DeletionCalls run;
  run.textureDeletions = std::ranges::count(names, std::string("glDeleteTextures"));
  for (const char* query : kMarkQueries) run.markQueries += std::ranges::count(names, query);
  return run;
}

/// Draws `quads` textured quads once, then lets go of them on `path`, and counts the GL calls that
/// the view's context makes meanwhile.
DeletionCalls deleteTexturedQuads(int quads, Path path) {
  const host::GLSurface view(kWidth, kHeight);
  view.makeCurrent();
  ARRenderer renderer(nullptr);
  renderer.onSurfaceCreated();
  renderer.onSurfaceChanged(kWidth, kHeight);
  std::vector<std::shared_ptr<Node>> nodes;
  for (int quad = 0; quad < quads; ++quad) nodes.push_back(addTexturedQuadTo(renderer));
  renderer.onDrawFrame(1);
  if (path == Path::NextFrame) {
    for (const auto& node : nodes) renderer.sceneGraph()->removeNode(node);
    std::thread([dropped = std::move(nodes)] {}).join();
  }
  const testkit::GLCallsInContext calls(eglGetCurrentContext());
  if (path == Path::NextFrame) renderer.onDrawFrame(2);
  if (path == Path::SurfaceDestroyed) renderer.onSurfaceDestroyed();
  return countRun(calls.names());
}

// Telling the view's context from a new one with the lost one's handle costs queries, which a
// threaded driver must wait for: a run of deletions in one engine call asks them once, not for
// every name.
TEST(DeletionRunTest, AsksTheViewsContextOnceForARunOfDeletions) {
  constexpr int kFew = 1;
  constexpr int kMany = 24;
  for (const Path path : {Path::NextFrame, Path::SurfaceDestroyed}) {
    SCOPED_TRACE(path == Path::NextFrame ? "at the next frame" : "at onSurfaceDestroyed");
    const DeletionCalls few = deleteTexturedQuads(kFew, path);
    const DeletionCalls many = deleteTexturedQuads(kMany, path);
    EXPECT_EQ(few.textureDeletions, kFew);
    EXPECT_EQ(many.textureDeletions, kMany);
    EXPECT_GT(few.markQueries, 0) << "the mark is asked where names are deleted";
    EXPECT_EQ(many.markQueries, few.markQueries);
  }
}

}  // namespace
