#pragma once

#include <cstdint>
#include <vector>

#include "core/model/Model.h"
#include "core/rendering/opengl/renderables/Drawing.h"
#include "core/scenegraph/AABB.h"

namespace core::rendering::opengl::renderables {

/// All faces of one material: one draw call.
struct MeshRange {
  std::int32_t faceCount = 0;
  std::int32_t materialIndex = 0;
  scenegraph::AABB bounds{};
  /// Where it starts with indices, and where without.
  std::int32_t firstIndex = 0;
  std::int32_t firstVertex = 0;
};

/// A model as GL draws it.
struct MeshBuffers {
  std::vector<SurfaceVertex> vertices;
  std::vector<std::uint32_t> indices;
  /// By rising material index.
  std::vector<MeshRange> ranges;
  scenegraph::AABB bounds;
};

/// When `indexed`, corners that agree in all three of the model's indices share a vertex; otherwise
/// each has its own. A model without normals first gets smooth ones. Throws std::out_of_range for
/// an index outside its list.
MeshBuffers buildMeshBuffers(model::Model& model, bool indexed);

}  // namespace core::rendering::opengl::renderables
