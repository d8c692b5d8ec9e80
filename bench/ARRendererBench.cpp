/*
 * Times whole frames drawn by ARRenderer, showing a camera picture and 1 or 100 models, with no
 * peer to compare against. drawFrame makes a surface current, runs the renderer's surface
 * callbacks, gives it one camera frame, adds the models and draws once untimed before the measured
 * loop. Camera work runs on short threads with a surface of their own, and each is joined before
 * the render thread goes on, so the two sides never run at once.
 */
#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "core/scenegraph/drivers/ConstantDriver.h"
#include "host/GLSurface.h"
#include "ostrium/geom/Transform.h"
#include "testkit/Files.h"
#include "testkit/Q3DWriter.h"
#include "viewer/ARRenderer.h"
#include "viewer/camera/YUVTextureHolder.h"
#include "viewer/renderables/Factories.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

/// Gives the renderer one camera frame, which it goes on showing once the camera is gone.
void showCameraFrame(ARRenderer& renderer, camera::CameraRenderManager& manager,
                     const host::GLSurface& surface) {
  const host::GLSurface cameraSurface(1, 1, &surface);
  const auto onCamera = [&](const auto& work) {
    // The join makes it safe to capture by reference and keeps camera and render work in turn.
    // Each call is a new thread, so the surface has to be made current and then released before
    // the thread ends, or the next one could not take it over.
    std::thread([&] {
      cameraSurface.makeCurrent();
      manager.initialize({kWidth, kHeight, camera::RenderInputSpec::Type::Yuv});
      work();
      host::GLSurface::releaseCurrent();
    }).join();
  };
  // Even with no work this initializes the manager, so the renderer's first draw comes after that
  // and before any picture is processed.
  onCamera([] {});
  renderer.onDrawFrame(1);
  onCamera([&] {
    camera::YUVTextureHolder yuv(kWidth, kHeight);
    // NV21 takes 640 * 480 = 307,200 bytes of luma and half as many of chroma, 460,800 in all.
    yuv.setupYUVFrame(std::vector<unsigned char>(kWidth * kHeight * 3 / 2, 100));
    manager.processFrame(1, Eigen::Matrix4f::Identity());
  });
  // Without this check a run could time frames that show no camera picture.
  OSTRIUM_FORCED_ASSERT(renderer.selectCameraFrame(1) == 1);
}

/// Lit cubes of about 35 pixels, in rows of ten, each loaded on its own.
void addModels(const ARRenderer& renderer, int count) {
  const testkit::TempFolder folder;
  const std::string path = folder.write("cube.q3d", testkit::q3d::cube().bytes());
  for (int i = 0; i < count; ++i) {
    // Index 0 gives column -5 and row -5, so a lone cube stands at (-6, -6, -17). Index 99 gives 4
    // and 4, at (4.8, 4.8, -17).
    const int column = i % 10 - 5;
    const int row = i / 10 - 5;
    const auto node = std::make_shared<ARRenderer::Node>();
    node->setDrivers({std::make_shared<core::scenegraph::drivers::ConstantDriver>(
        zembrit::geom::translationMatrix(1.2f * column, 1.2f * row, -17))});
    node->setRenderable(
        core::rendering::renderable::createModelRenderable(path, renderer.genericShaderManager()));
    renderer.sceneGraph()->addNode(renderer.worldNode(), node);
  }
}

void drawFrame(benchmark::State& state, int models) {
  const host::GLSurface surface(kWidth, kHeight);
  surface.makeCurrent();
  const auto manager = std::make_shared<camera::CameraRenderManager>();
  ARRenderer renderer(manager);
  renderer.onSurfaceCreated();
  renderer.onSurfaceChanged(kWidth, kHeight);
  showCameraFrame(renderer, *manager, surface);
  addModels(renderer, models);
  // One finished frame with the models in place keeps the work of their first drawing out of the
  // measured loop.
  renderer.onDrawFrame(2);
  glFinish();
  for (auto _ : state) {
    renderer.onDrawFrame(3);
    // GL may return before it has drawn; waiting here makes the time cover the drawing too.
    glFinish();
  }
  renderer.onSurfaceDestroyed();
}
BENCHMARK_CAPTURE(drawFrame, , 1)->Name("640x480 camera picture and 1 model/engine")->UseRealTime();
BENCHMARK_CAPTURE(drawFrame, , 100)
    ->Name("640x480 camera picture and 100 models/engine")
    ->UseRealTime();

}  // namespace
