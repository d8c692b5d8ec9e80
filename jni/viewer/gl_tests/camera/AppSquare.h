/*
 * Adds a small, plainly coloured square to the user interface of a renderer, so that a test can
 * tell from one corner of the screen whether the app's own content is drawn.
 */
#pragma once

#include <memory>

#include "core/rendering/opengl/renderables/QuadRenderable.h"
#include "core/scenegraph/drivers/ConstantDriver.h"
#include "ostrium/geom/Transform.h"
#include "viewer/ARRenderer.h"

namespace camera {

/// A blue square of the app's at the top right of a 16 x 12 screen.
inline void addSquareTo(ARRenderer& renderer) {
  const auto material = std::make_shared<core::model::MaterialBase>();
  material->diffuse_ = {0, 0, 1, 1};
  material->doubleSided_ = true;
  auto node = std::make_shared<core::scenegraph::Node>();
  // Centred on (14, 2) with a side of 4, it covers x from 12 to 16 and y from 0 to 4.
  node->setDrivers({std::make_shared<core::scenegraph::drivers::ConstantDriver>(
      zembrit::geom::translationMatrix(14, 2, -0.999f))});
  node->setRenderable(std::make_shared<core::rendering::opengl::renderables::QuadRenderable>(
      4, 4, material, renderer.genericShaderManager()));
  renderer.sceneGraph()->addNode(renderer.uiNode(), node);
}

}  // namespace camera
