/*
 * Builds smooth normals by adding up the unit normals of the faces round each vertex and scaling
 * each sum to unit length.
 */
#include "core/model/Model.h"

#include <Eigen/Geometry>

#include <cmath>

namespace core::model {
namespace {

Eigen::Vector3f unitOrZero(const Eigen::Vector3f& vector) {
  const float squaredLength = vector.squaredNorm();
  // A triangle without area has a zero cross product; dividing by its length would spread NaN to
  // its vertices.
  if (squaredLength == 0 || !std::isfinite(squaredLength)) return Eigen::Vector3f::Zero();
  return vector * (1 / std::sqrt(squaredLength));
}

}  // namespace

void Model::computeSmoothNormals() {
  normals.assign(vertices.size(), Eigen::Vector3f::Zero());
  for (Face& face : faces) {
    const auto corner = [&](int k) { return vertices.at(face.vertexIndex[k]); };
    const Eigen::Vector3f normal = unitOrZero((corner(1) - corner(0)).cross(corner(2) - corner(0)));
    // The index needs no check here, since at() has already thrown for a bad one.
    for (const std::int32_t index : face.vertexIndex) normals[index] += normal;
    // Normals now run parallel to the vertices, so one index serves both.
    face.normalIndex = face.vertexIndex;
  }
  for (Eigen::Vector3f& normal : normals) normal = unitOrZero(normal);
}

}  // namespace core::model
