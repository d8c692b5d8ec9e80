#pragma once

#include <vector>

#include "core/model/Model.h"
#include "core/model/Texture.h"

namespace core::model::loader::q3d {

/// Reads the sections of a file in the way of one version of the format.
template <typename Reader>
class Q3DLoaderHelper {
 public:
  virtual ~Q3DLoaderHelper() = default;

  virtual void readMaterial(Reader& reader, MaterialBase& material) = 0;
  /// Reads the texture that follows a material, and attaches it unless it has nothing to show.
  virtual void createTexture(Reader& reader, MaterialBase& material) = 0;
  virtual void readVertices(Reader& reader, std::vector<Eigen::Vector3f>& list, unsigned count) = 0;
  virtual void readTextureCoords(Reader& reader, std::vector<Eigen::Vector2f>& list,
                                 unsigned count) = 0;
  virtual void readNormals(Reader& reader, std::vector<Eigen::Vector3f>& list, unsigned count) = 0;
  /// Faces and meshes are checked against the lists that the model already has.
  virtual void readFaces(Reader& reader, Model& model, unsigned count, bool normalsPresent,
                         bool textureCoordsPresent) = 0;
  virtual void readMeshes(Reader& reader, Model& model, unsigned count) = 0;
  /// One image record.
  virtual void readTexture(Reader& reader, Texture& texture) = 0;
};

}  // namespace core::model::loader::q3d
