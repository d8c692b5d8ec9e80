#pragma once

#include <memory>
#include <vector>

#include "core/rendering/SceneGraphRenderer.h"
#include "core/scenegraph/Camera.h"
#include "core/scenegraph/SceneGraph.h"
#include "core/scenegraph/modifiers/SimpleAnimatableModifier.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "viewer/view/Lens.h"

namespace view {

/// The fixed nodes that an app hangs its content on:
///
///     root
///       world
///       detach                 one unit in front of the viewer
///       screen
///         cameraImageCamera    these two only with a camera image
///           camera-image
///         screenCamera
///           ui                 in pixels, from the top left
///       camera
struct SceneSkeleton {
  using Node = core::scenegraph::Node;
  using Camera = core::scenegraph::Camera;
  using Brightness = core::scenegraph::modifiers::SimpleAnimatableModifier<
      core::scenegraph::modifiers::BrightnessModifier>;

  SceneSkeleton(core::animation::Timeline& timeline, bool withCameraImage);

  /// The camera image, if there is one, then world, detach and ui.
  std::vector<Lens::Pass> passes() const;

  /// Sets the ui's projection, and turns the camera image, which is always in landscape, upright.
  void layOut(Size surface) const;

  const bool hasCameraImage;
  const std::shared_ptr<core::scenegraph::SceneGraph> graph =
      std::make_shared<core::scenegraph::SceneGraph>();
  const std::shared_ptr<Node> world = std::make_shared<Node>();
  const std::shared_ptr<Node> detach = std::make_shared<Node>();
  const std::shared_ptr<Node> screen = std::make_shared<Node>();
  const std::shared_ptr<Node> ui = std::make_shared<Node>();
  const std::shared_ptr<Node> cameraImage = std::make_shared<Node>();
  const std::shared_ptr<Camera> camera = std::make_shared<Camera>();
  const std::shared_ptr<Camera> screenCamera = std::make_shared<Camera>();
  /// Keeps the identity as its projection, under which the camera image fills the viewport.
  const std::shared_ptr<Camera> cameraImageCamera = std::make_shared<Camera>();
  const std::shared_ptr<Brightness> cameraBrightness;
};

}  // namespace view
