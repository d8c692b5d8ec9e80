/*
 * Loads the input as a Q3D model and computes normals for what the loader accepts. A
 * std::runtime_error counts as a proper refusal; an exception not derived from it escapes and ends
 * the run.
 */
#include <stdexcept>

#include "Fuzzer.h"
#include "core/model/AnimatedTexture.h"
#include "core/model/loader/q3d/Q3DLoader.h"
#include "ostrium/io/MemoryPtrReader.h"

using namespace core::model;
using zembrit::io::MemoryPtrReader;

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryPtrReader reader(data, static_cast<int>(size));
  Model model;
  try {
    loader::q3d::Q3DLoader<MemoryPtrReader>().load(reader, model);
  } catch (const std::runtime_error&) {
    return 0;
  }
  // Nothing from here on checks the file's values again.
  model.computeSmoothNormals();
  return 0;
}
