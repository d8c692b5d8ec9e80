#pragma once

#include <memory>

#include "core/rendering/SceneGraphRenderer.h"
#include "core/rendering/opengl/renderables/QuadRenderable.h"
#include "core/scenegraph/Camera.h"
#include "core/scenegraph/SceneGraph.h"

namespace testkit {

/// A scene that is ready to be drawn in the current context: one pass, which clears and tracks
/// depth. The camera starts out orthographic, and sees -1 to 1 in x and y and -10 to 10 in z.
struct Stage {
  using Node = core::scenegraph::Node;

  Stage();

  /// A new node below the root.
  std::shared_ptr<Node> add(const std::shared_ptr<core::rendering::AbstractRenderable>& renderable,
                            const Eigen::Matrix4f& matrix = Eigen::Matrix4f::Identity(),
                            const core::scenegraph::Modifiers& modifiers = {}) const;
  static void place(Node& node, const Eigen::Matrix4f& matrix);

  /// By default it fills the view.
  std::shared_ptr<core::rendering::opengl::renderables::QuadRenderable> quad(
      const core::model::MaterialBase& material, float width = 2, float height = 2) const;

  const std::shared_ptr<core::scenegraph::SceneGraph> graph;
  const std::shared_ptr<core::scenegraph::Camera> camera;
  const std::shared_ptr<core::rendering::opengl::shaders::GenericShaderManager> shaderManager;
  core::rendering::SceneGraphRenderer renderer;
};

}  // namespace testkit
