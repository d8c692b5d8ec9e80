/*
 * Times the upload of a 640x480 NV21 picture and its drawing into a framebuffer, once through
 * CameraRenderManager and once with plain GL calls. Both variants begin with the same engine
 * frames, because bareFrame creates nothing and relies on the textures, program and vertex state
 * that those frames leave bound. Only the loop differs after that.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "core/rendering/opengl/GLContext.h"
#include "host/GLSurface.h"
#include "viewer/camera/CameraRenderManager.h"
#include "viewer/camera/DelayFramebufferHolder.h"
#include "viewer/camera/YUVTextureHolder.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

/// The calls that cannot be done without, on the objects and the state that a frame has left.
void bareFrame(const unsigned char* nv21) {
  glActiveTexture(GL_TEXTURE1);
  // Chroma begins after the 640 * 480 = 307,200 luma bytes. It is 320 x 240 texels of two bytes,
  // hence GL_LUMINANCE_ALPHA and half the size in both directions.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth / 2, kHeight / 2, GL_LUMINANCE_ALPHA,
                  GL_UNSIGNED_BYTE, &nv21[std::size_t{kWidth} * kHeight]);
  glActiveTexture(GL_TEXTURE0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_LUMINANCE, GL_UNSIGNED_BYTE, nv21);
  glClear(GL_COLOR_BUFFER_BIT);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // Waits for the drawing to end, so that the measured time includes it.
  glFinish();
}

void cameraFrame(benchmark::State& state, bool bare) {
  const host::GLSurface surface(1, 1);
  surface.makeCurrent();
  camera::CameraRenderManager manager;
  manager.initialize({kWidth, kHeight, camera::RenderInputSpec::Type::Yuv});
  const auto display =
      std::make_shared<camera::DelayFramebufferHolder>(core::util::PixelFormat::X8X8X8);
  manager.addOutput("display", {kWidth, kHeight}, display);
  camera::YUVTextureHolder yuv(kWidth, kHeight);
  const std::vector<unsigned char> nv21(kWidth * kHeight * 3 / 2, 100);
  std::uint64_t timestamp = 0;
  // Every call passes a new, higher timestamp. The warm-up below stops once the timestamp exceeds
  // kCapacity, which makes kCapacity + 1 frames before anything is timed.
  const auto engineFrame = [&] {
    yuv.setupYUVFrame(nv21);
    manager.processFrame(++timestamp, Eigen::Matrix4f::Identity());
  };
  while (timestamp <= camera::DelayFramebufferHolder::kCapacity) engineFrame();
  // bareFrame binds no framebuffer, so its target must be bound once here. Nothing may change the
  // GL state between this line and the loop.
  if (bare) display->requestFramebuffer(0)->bind();
  for (auto _ : state) bare ? bareFrame(nv21.data()) : engineFrame();
  manager.cleanup();
}
// The software renderer works on threads of its own, so only the real time counts.
BENCHMARK_CAPTURE(cameraFrame, , false)
    ->Name("640x480 NV21 upload and conversion/engine")
    ->UseRealTime();
BENCHMARK_CAPTURE(cameraFrame, , true)
    ->Name("640x480 NV21 upload and conversion/bare GL")
    ->UseRealTime();

}  // namespace
