/*
 * Builds a small scene for drawing tests: a graph, a camera and a renderer with one pass that
 * joins them. Nodes hang below the root and get their position from a constant driver, so a test
 * can move them between frames.
 */
#include "testkit/Stage.h"

#include "core/rendering/opengl/Renderer.h"
#include "core/scenegraph/Projection.h"
#include "core/scenegraph/drivers/ConstantDriver.h"

namespace testkit {

using namespace core::rendering;
using namespace core::scenegraph;
using opengl::renderables::QuadRenderable;

Stage::Stage()
    : graph(std::make_shared<SceneGraph>()),
      camera(std::make_shared<Camera>()),
      shaderManager(std::make_shared<opengl::shaders::GenericShaderManager>()),
      renderer(std::make_shared<opengl::Renderer>()) {
  // The near plane at -10 lies behind the camera, so content at z = 0 is in view without moving
  // the camera back.
  camera->setProjection(utils::ortho(-1, 1, -1, 1, -10, 10));
  renderer.setSceneGraph(graph);
  renderer.setRenderItems(
      {{.camera = camera, .clearColor = true, .clearDepth = true, .trackDepth = true}});
  renderer.onSurfaceCreated();
}

std::shared_ptr<Node> Stage::add(const std::shared_ptr<AbstractRenderable>& renderable,
                                 const Eigen::Matrix4f& matrix, const Modifiers& modifiers) const {
  auto node = std::make_shared<Node>();
  node->setRenderable(renderable);
  node->setModifiers(modifiers);
  place(*node, matrix);
  graph->addNode(graph->root(), node);
  return node;
}

void Stage::place(Node& node, const Eigen::Matrix4f& matrix) {
  // Replaces the node's whole list of drivers, so placing a node again overrides its earlier
  // matrix.
  node.setDrivers({std::make_shared<drivers::ConstantDriver>(matrix)});
}

std::shared_ptr<QuadRenderable> Stage::quad(const core::model::MaterialBase& material, float width,
                                            float height) const {
  // The quad gets its own copy of the material, so later changes to the caller's do not reach it.
  return std::make_shared<QuadRenderable>(
      width, height, std::make_shared<core::model::MaterialBase>(material), shaderManager);
}

}  // namespace testkit
