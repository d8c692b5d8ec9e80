/*
 * Builds the fixed node tree and says how it is drawn. The constructor wires the graph, passes
 * lists the subtrees in drawing order with their cameras, and layOut adapts the projection and the
 * camera image to a surface, so it has to run again when the surface's size changes.
 */
#include "viewer/view/SceneSkeleton.h"

#include "core/scenegraph/Projection.h"
#include "core/scenegraph/drivers/ConstantDriver.h"

namespace view {
namespace {

void place(core::scenegraph::Node& node, const Eigen::Matrix4f& matrix) {
  node.setDrivers({std::make_shared<core::scenegraph::drivers::ConstantDriver>(matrix)});
}

}  // namespace

SceneSkeleton::SceneSkeleton(core::animation::Timeline& timeline, bool withCameraImage)
    : hasCameraImage(withCameraImage),
      cameraBrightness(std::make_shared<Brightness>(timeline, 1.0f)) {
  world->setLabel("world");
  detach->setLabel("detach");
  screen->setLabel("screen");
  ui->setLabel("ui");
  camera->setLabel("camera");
  // The last column moves the node by -1 along z, and a viewer looks down the negative z axis.
  place(*detach, Eigen::Matrix4f{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, -1}, {0, 0, 0, 1}});
  for (const auto& node : Node::Children{world, detach, screen, camera}) {
    graph->addNode(graph->root(), node);
  }
  if (hasCameraImage) {
    cameraImage->setModifiers({cameraBrightness});
    cameraImage->setLabel("camera-image");
    graph->addNode(screen, cameraImageCamera);
    graph->addNode(cameraImageCamera, cameraImage);
  }
  graph->addNode(screen, screenCamera);
  graph->addNode(screenCamera, ui);
}

std::vector<Lens::Pass> SceneSkeleton::passes() const {
  std::vector<Lens::Pass> list;
  if (hasCameraImage) list.push_back({.camera = cameraImageCamera, .node = cameraImage});
  list.push_back({.camera = camera, .node = world, .trackDepth = true});
  // Clearing depth lets this content cover the world, however near the world's content is.
  list.push_back({.camera = camera, .node = detach, .clearDepth = true, .trackDepth = true});
  list.push_back({.camera = screenCamera, .node = ui, .clearDepth = true});
  // Whichever pass comes first wipes the last frame. A later pass that cleared colour would erase
  // those before it.
  list.front().clearColor = list.front().clearDepth = true;
  return list;
}

void SceneSkeleton::layOut(Size surface) const {
  screenCamera->setProjection(core::rendering::utils::ortho(
      0, static_cast<float>(surface.width), static_cast<float>(surface.height), 0, 0, 1));
  // Maps (x, y) to (y, -x), so the top (0, 1) goes to the right (1, 0).
  const Eigen::Matrix4f clockwise{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  place(*cameraImage, surface.isPortrait() ? clockwise : Eigen::Matrix4f::Identity());
}

}  // namespace view
