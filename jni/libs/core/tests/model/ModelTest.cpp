/*
 * Checks computeSmoothNormals() on a small mesh whose normals can be worked out by hand.
 */
#include "core/model/Model.h"
#include "testkit/Matchers.h"

namespace core::model {
namespace {

using Eigen::Vector3f;
using testkit::MatrixNear;

TEST(Model, SmoothNormalsIgnoreAreasAndStayZeroWithoutADirection) {
  Model model;
  model.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 90, 0}, {0, 0, 90}, {2, 0, 0}, {7, 7, 7}};
  // Nine stale normals must give way to seven, one per vertex. Vertex 0 averages +z and +x to 1 /
  // sqrt(2) each, although the second face is 8100 times as large as the first.
  model.normals.assign(9, Vector3f::Ones());
  // Facing +z, facing +x, and a line. The last vertex is in no face.
  model.faces = {{.vertexIndex{0, 1, 2}}, {.vertexIndex{0, 3, 4}}, {.vertexIndex{0, 1, 5}}};
  model.computeSmoothNormals();

  const auto is = [](float x, float y, float z) { return MatrixNear(Vector3f(x, y, z), 1e-6f); };
  EXPECT_THAT(model.normals,
              testing::ElementsAre(is(0.7071068f, 0, 0.7071068f), is(0, 0, 1), is(0, 0, 1),
                                   is(1, 0, 0), is(1, 0, 0), is(0, 0, 0), is(0, 0, 0)));
  EXPECT_THAT(model.faces[1].normalIndex, testing::ElementsAre(0, 3, 4));
}

}  // namespace
}  // namespace core::model
