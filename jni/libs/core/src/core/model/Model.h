#pragma once

#include <Eigen/Core>

#include <array>
#include <cstdint>
#include <vector>

#include "core/model/MaterialBase.h"

namespace core::model {

/// A triangle, counter-clockwise when seen from its front. Each corner has an index into each of
/// the model's lists; -1 where the model lacks that list.
struct Face {
  using Indices = std::array<std::int32_t, 3>;

  Indices vertexIndex{-1, -1, -1};
  Indices normalIndex{-1, -1, -1};
  Indices textureCoordIndex{-1, -1, -1};
};

/// Consecutive faces of one material.
struct Mesh {
  std::int32_t nrFaces = 0;
  std::int32_t faceIndex = -1;
  std::int32_t materialIndex = -1;
};

/// A 3D model in memory. In a loaded one every index lies within its list, and each mesh ends where
/// the next begins; faces before the first mesh belong to none.
struct Model {
  /// Gives each vertex the mean direction of its faces' normals, whatever their sizes, and replaces
  /// all normals by these. Where there is no direction the normal is zero.
  void computeSmoothNormals();

  std::vector<MaterialBase> materials;
  std::vector<Eigen::Vector3f> vertices;
  /// v = 0 is the bottom of the picture.
  std::vector<Eigen::Vector2f> textureCoords;
  /// Not necessarily of unit length.
  std::vector<Eigen::Vector3f> normals;
  std::vector<Face> faces;
  std::vector<Mesh> meshes;
};

}  // namespace core::model
