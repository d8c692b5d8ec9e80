#include <benchmark/benchmark.h>
#include <malloc.h>

#include "core/model/loader/q3d/Q3DLoader.h"
#include "core/rendering/opengl/renderables/MeshBuffers.h"
#include "core/rendering/opengl/renderables/RadarRenderable.h"
#include "core/rendering/opengl/renderables/UnitQuad.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "ostrium/geom/Transform.h"
#include "ostrium/io/MemoryPtrReader.h"
#include "testkit/GLCanvas.h"
#include "testkit/Q3DWriter.h"
#include "testkit/Stage.h"

namespace {

using namespace core::rendering::opengl::renderables;
using core::model::MaterialBase;
using zembrit::io::MemoryPtrReader;

constexpr int kQuadCount = 1000;
constexpr float kQuadSide = 0.25f;

/// Scattered over the view, and in no order of depth.
Eigen::Matrix4f placeOf(int quad) {
  const auto scatter = [quad](int step) {
    return static_cast<float>(quad * step % kQuadCount) / kQuadCount * 2 - 1;
  };
  return zembrit::geom::translationMatrix(scatter(1), scatter(37), scatter(613));
}

MaterialBase materialOf(int quad) {
  MaterialBase material;
  material.diffuse_ = {static_cast<float>(quad) / kQuadCount, 1, 1, 0.5f};
  return material;
}

/// Mesa's software renderer takes tens of megabytes for a thousand draws. Whether the C library
/// returns them to the system after each frame is chance, and can make a frame twice as slow.
void keepFreedMemory() {
  constexpr int kMegabyte = 1 << 20;
  mallopt(M_TRIM_THRESHOLD, 512 * kMegabyte);
  // Setting the one stops the other from adapting; this is where it would end.
  mallopt(M_MMAP_THRESHOLD, 32 * kMegabyte);
}

/// Transparent quads, each with a node, a driver and a colour of its own, drawn once.
struct QuadScene {
  explicit QuadScene(const core::scenegraph::Modifiers& modifiers = {}) {
    keepFreedMemory();
    for (int i = 0; i < kQuadCount; ++i) {
      stage.add(stage.quad(materialOf(i), kQuadSide, kQuadSide), placeOf(i), modifiers);
    }
    stage.renderer.render(0);
  }

  testkit::GLCanvas canvas;
  testkit::Stage stage;
};

void drawQuads(benchmark::State& state) {
  QuadScene scene;
  for (auto _ : state) {
    scene.stage.renderer.render(0);
    glFinish();
  }
}
BENCHMARK(drawQuads)->Name("Frame of 1,000 quads/engine")->UseRealTime();

/// The same draws with the matrices ready, in the state that the engine's frame has left.
void drawQuadsBare(benchmark::State& state) {
  const QuadScene scene;
  std::vector<std::pair<Eigen::Matrix4f, core::util::Color>> draws(kQuadCount);
  for (int i = 0; i < kQuadCount; ++i) {
    draws[i] = {scene.stage.camera->projection() * placeOf(i) *
                    zembrit::geom::scaleMatrix(kQuadSide, kQuadSide, 1),
                materialOf(i).diffuse_};
  }
  GLint program = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  const GLint matrixLocation = glGetUniformLocation(program, "uniProjectionModelView");
  const GLint colorLocation = glGetUniformLocation(program, "uniColor");
  for (auto _ : state) {
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    for (const auto& [matrix, color] : draws) {
      glUniformMatrix4fv(matrixLocation, 1, GL_FALSE, matrix.data());
      glUniform4fv(colorLocation, 1, color.data());
      glDrawArrays(GL_TRIANGLE_STRIP, 0, kQuadVertexCount);
    }
    glFinish();
  }
}
BENCHMARK(drawQuadsBare)->Name("Frame of 1,000 quads/bare GL")->UseRealTime();

void pickAmongQuads(benchmark::State& state) {
  const QuadScene scene({std::make_shared<core::scenegraph::modifiers::PickableModifier>()});
  for (auto _ : state) benchmark::DoNotOptimize(scene.stage.renderer.pick({0.1f, 0.2f}, 1));
}
BENCHMARK(pickAmongQuads)->Name("Pick among 1,000 quads/engine");

void packFaces(benchmark::State& state, bool indexed) {
  const auto bytes = testkit::q3d::grid(224).bytes();
  MemoryPtrReader reader(bytes.data(), static_cast<int>(bytes.size()));
  core::model::Model model;
  core::model::loader::q3d::Q3DLoader<MemoryPtrReader>().load(reader, model);
  for (auto _ : state) benchmark::DoNotOptimize(buildMeshBuffers(model, indexed));
}
BENCHMARK_CAPTURE(packFaces, , true)->Name("Packing 100,000 faces with indices/engine");
BENCHMARK_CAPTURE(packFaces, , false)->Name("Packing 100,000 faces without indices/engine");

void moveRadar(benchmark::State& state) {
  constexpr int kPlaces = 200;
  const auto material = std::make_shared<MaterialBase>();
  RadarRenderable<std::string> radar(kPlaces, material, material, material, nullptr);
  for (int i = 0; i < kPlaces; ++i) {
    radar.setPointLocation(std::to_string(i), {52 + i * 1e-4, 5 - i % 17 * 1e-3});
  }
  for (auto _ : state) {
    radar.setDeviceLocation(52.01, 4.99);
    benchmark::DoNotOptimize(radar.aabb({}, {}));
  }
}
BENCHMARK(moveRadar)->Name("Moving a radar of 200 places/engine");

}  // namespace
