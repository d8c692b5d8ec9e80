/*
 * Times reading a grid model from a Q3D file on disk and then computing its smooth normals, with a
 * fresh reader and a fresh model in each iteration.
 */
#include <benchmark/benchmark.h>

#include "core/model/loader/q3d/Q3DLoader.h"
#include "ostrium/io/FileReader.h"
#include "testkit/Files.h"
#include "testkit/Q3DWriter.h"

namespace {

using zembrit::io::FileReader;

void loadWithSmoothNormals(benchmark::State& state, int cells) {
  const testkit::TempFolder folder;
  const std::string path = folder.write("grid.q3d", testkit::q3d::grid(cells).bytes());
  for (auto _ : state) {
    FileReader reader(path);
    core::model::Model model;
    core::model::loader::q3d::Q3DLoader<FileReader>().load(reader, model);
    model.computeSmoothNormals();
    benchmark::DoNotOptimize(model.normals.data());
  }
}
// At two faces to a cell, 71 * 71 * 2 = 10,082 faces.
BENCHMARK_CAPTURE(loadWithSmoothNormals, , 71)->Name("Q3D load and normals, 10,000 faces/engine");
BENCHMARK_CAPTURE(loadWithSmoothNormals, , 224)->Name("Q3D load and normals, 100,000 faces/engine");

}  // namespace
