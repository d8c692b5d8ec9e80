/*
 * Times the upload of a 1080p RGBA image, either through the engine's texture class or through a
 * bare GL call.
 */
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/rendering/opengl/Texture.h"
#include "testkit/GLCanvas.h"

namespace {

/// Opaque, so that the alpha scan has to read all of it.
void upload1080p(benchmark::State& state, bool bare) {
  const testkit::GLCanvas canvas;
  core::util::ImageData image;
  image.resize(1920, 1080, core::util::PixelFormat::RGBA8888);
  std::memset(image.data, 0xFF, image.byteCount());
  core::rendering::opengl::Texture texture;
  // Stays outside the timing. The bare path depends on it, since glTexSubImage2D only overwrites
  // storage that the bound texture already has.
  texture.upload(image);
  for (auto _ : state) {
    if (bare) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      image.data);
    } else {
      texture.upload(image);
    }
    // Waits for GL, so that an iteration cannot end with its upload still pending.
    glFinish();
  }
}
BENCHMARK_CAPTURE(upload1080p, , false)->Name("1080p RGBA upload with alpha scan/engine");
BENCHMARK_CAPTURE(upload1080p, , true)->Name("1080p RGBA upload with alpha scan/bare GL");

}  // namespace
