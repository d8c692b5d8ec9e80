/*
 * Turns a model's faces into vertex and index lists, with one range for each material. The meshes
 * are checked against the face list and sorted by material, so that those of one material join in
 * a single range. Their corners are then appended in that order. With indices, a corner seen
 * before reuses its vertex number; without, each corner adds a vertex of its own.
 */
#include "core/rendering/opengl/renderables/MeshBuffers.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace core::rendering::opengl::renderables {
namespace {

struct Corner {
  bool operator==(const Corner&) const = default;

  std::int32_t vertex;
  std::int32_t normal;
  std::int32_t textureCoord;
};

/// Numbers distinct corners in the order in which they come. An open hash table: the first frame of
/// a model waits for it, and a node for each vertex would take most of that time.
class CornerNumbers {
 public:
  /// At least one slot stays free, which ends every search.
  explicit CornerNumbers(std::size_t maxCorners)
      : slots_(std::bit_ceil(maxCorners + maxCorners / 2 + 1), kFree) {}

  // A new corner gets the count of corners so far, so the numbers run 0, 1, 2 without gaps and
  // equal the corner's place in `MeshBuffers::vertices`.
  std::uint32_t numberOf(const Corner& corner) {
    for (std::size_t probe = hash(corner);; ++probe) {
      // The mask wraps the probe round because the size is a power of two: 6 corners give
      // bit_ceil(6 + 3 + 1) = 16 slots, and probe 16 lands on slot 0.
      std::uint32_t& slot = slots_[probe & (slots_.size() - 1)];
      if (slot == kFree) {
        slot = static_cast<std::uint32_t>(corners_.size());
        corners_.push_back(corner);
      }
      if (corners_[slot] == corner) return slot;
    }
  }

 private:
  static constexpr std::uint32_t kFree = UINT32_MAX;

  static std::size_t hash(const Corner& corner) {
    constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
    std::uint64_t mixed = 0;
    for (const std::int32_t index : {corner.vertex, corner.normal, corner.textureCoord}) {
      // The cast keeps an index of -1 from being sign-extended over the upper half of the sum.
      mixed = (mixed + static_cast<std::uint32_t>(index)) * kGoldenRatio;
    }
    // The upper half of the product depends on all lower bits of the sum, the lowest bits on very
    // few.
    return mixed >> 32;
  }

  std::vector<std::uint32_t> slots_;
  std::vector<Corner> corners_;
};

// `at` throws for an index outside its list, a negative one included. Only a texture index of -1
// is allowed, and means no texture.
SurfaceVertex vertexOf(const model::Model& model, const Corner& corner) {
  const Eigen::Vector3f& position = model.vertices.at(corner.vertex);
  const Eigen::Vector3f& normal = model.normals.at(corner.normal);
  const bool isTextured = !model.textureCoords.empty() && corner.textureCoord != -1;
  const Eigen::Vector2f st =
      isTextured ? model.textureCoords.at(corner.textureCoord) : Eigen::Vector2f(0, 0);
  // The flip puts the first texture row at v = 0: a model's t of 0.25 becomes 0.75.
  return {{position.x(), position.y(), position.z()},
          {normal.x(), normal.y(), normal.z()},
          {st.x(), 1 - st.y()}};
}

// Takes a copy, so the model keeps its own order. Within a material larger meshes come first, and
// the stable sort keeps equals as they were.
std::vector<model::Mesh> inDrawingOrder(std::vector<model::Mesh> meshes) {
  std::ranges::stable_sort(meshes, [](const model::Mesh& a, const model::Mesh& b) {
    return a.materialIndex != b.materialIndex ? a.materialIndex < b.materialIndex
                                              : a.nrFaces > b.nrFaces;
  });
  return meshes;
}

std::size_t countCorners(const model::Model& model) {
  std::size_t corners = 0;
  for (const model::Mesh& mesh : model.meshes) {
    // The sum is made in 64 bits, as two large 32-bit values could overflow before the comparison.
    if (mesh.faceIndex < 0 || mesh.nrFaces < 0 ||
        std::int64_t{mesh.faceIndex} + mesh.nrFaces > std::ssize(model.faces)) {
      throw std::out_of_range("buildMeshBuffers: a mesh lies outside the faces");
    }
    corners += 3 * static_cast<std::size_t>(mesh.nrFaces);
  }
  return corners;
}

// Looks at the last range only, which is enough because the meshes come sorted by material.
MeshRange& rangeFor(const model::Mesh& mesh, MeshBuffers& buffers) {
  if (buffers.ranges.empty() || buffers.ranges.back().materialIndex != mesh.materialIndex) {
    buffers.ranges.push_back({.materialIndex = mesh.materialIndex,
                              .firstIndex = static_cast<std::int32_t>(buffers.indices.size()),
                              .firstVertex = static_cast<std::int32_t>(buffers.vertices.size())});
  }
  return buffers.ranges.back();
}

}  // namespace

MeshBuffers buildMeshBuffers(model::Model& model, bool indexed) {
  if (model.normals.empty()) model.computeSmoothNormals();
  const std::size_t cornerCount = countCorners(model);

  MeshBuffers buffers;
  buffers.indices.reserve(indexed ? cornerCount : 0);
  buffers.vertices.reserve(indexed ? model.vertices.size() : cornerCount);
  CornerNumbers numbers(indexed ? cornerCount : 0);
  const auto append = [&](const Corner& corner) {
    // The number equals the vertex count only for a new corner: with 4 vertices stored, number 4
    // adds a vertex and number 2 reuses one.
    const bool isNew = !indexed || buffers.indices.emplace_back(numbers.numberOf(corner)) ==
                                       buffers.vertices.size();
    if (isNew) buffers.vertices.push_back(vertexOf(model, corner));
  };

  for (const model::Mesh& mesh : inDrawingOrder(model.meshes)) {
    MeshRange& range = rangeFor(mesh, buffers);
    range.faceCount += mesh.nrFaces;
    for (int i = 0; i < mesh.nrFaces; ++i) {
      const model::Face& face = model.faces[mesh.faceIndex + i];
      for (int k = 0; k < 3; ++k) {
        append({face.vertexIndex[k], face.normalIndex[k], face.textureCoordIndex[k]});
        // `append` has already checked this index, either now or when an equal corner first came,
        // so no second check is needed.
        range.bounds.include(model.vertices[face.vertexIndex[k]]);
      }
    }
    buffers.bounds.merge(range.bounds);
  }
  return buffers;
}

}  // namespace core::rendering::opengl::renderables
