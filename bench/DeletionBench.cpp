#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/rendering/opengl/GLName.h"
#include "testkit/GLCanvas.h"

namespace {

using core::rendering::opengl::GLContext;
using core::rendering::opengl::GLName;

/// Textures of 1 x 1 pixels, so that each deletion frees storage.
std::vector<GLName> makeTextures(int count) {
  std::vector<GLName> textures;
  const GLubyte pixel[4] = {255, 255, 255, 255};
  for (int i = 0; i < count; ++i) {
    textures.push_back(GLName::generate(GLName::Kind::Texture));
    glBindTexture(GL_TEXTURE_2D, textures.back().get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glFinish();
  return textures;
}

/// The textures of renderables dropped on another thread, which the render thread's context,
/// marked as the renderer marks it, deletes at its next frame; against deleting them one by one
/// in bare GL.
void deleteTextures(benchmark::State& state, bool bare) {
  const int count = static_cast<int>(state.range(0));
  const testkit::GLCanvas canvas;
  canvas.context->markForHeirs();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<GLName> textures = makeTextures(count);
    std::vector<GLuint> names;
    for (GLName& texture : textures) names.push_back(texture.get());
    if (bare) {
      for (GLName& texture : textures) texture.abandon();
    } else {
      canvas.context->postTask(
          GLContext::TaskType::Destruction,
          [dropped = std::make_shared<std::vector<GLName>>(std::move(textures))] {});
    }
    state.ResumeTiming();
    if (bare) {
      for (const GLuint name : names) glDeleteTextures(1, &name);
    } else {
      canvas.context->runPendingTasks();
    }
    glFinish();
  }
  canvas.context->dropMark();
}
BENCHMARK_CAPTURE(deleteTextures, , false)
    ->Name("textures deleted on the render thread/engine")
    ->Arg(100)
    ->Arg(400)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(deleteTextures, , true)
    ->Name("textures deleted on the render thread/bare GL")
    ->Arg(100)
    ->Arg(400)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond);

}  // namespace
