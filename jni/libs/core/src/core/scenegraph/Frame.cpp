#include "core/scenegraph/Frame.h"

#include <algorithm>
#include <vector>

#include "core/scenegraph/Camera.h"
#include "core/scenegraph/DriverBase.h"
#include "core/scenegraph/RenderQueue.h"
#include "core/scenegraph/SceneGraph.h"
#include "ostrium/geom/Transform.h"
#include "ostrium/log/Failure.h"

namespace core::scenegraph {
namespace {

constexpr std::size_t kReservedItems = 1000;

std::shared_ptr<Frame::Item> makeItem(const Frame::Parameters& parameters,
                                      std::shared_ptr<Node> node,
                                      const Eigen::Matrix4f& parentWorld,
                                      const Modifiers& inherited) {
  std::shared_ptr<Frame::Item> item = parameters.itemPool->acquireInstance();
  item->world = parentWorld;
  item->node = std::move(node);
  item->modifiers = inherited;
  item->node->appendEnabledModifiersTo(item->modifiers);

  Eigen::Matrix4f local = Eigen::Matrix4f::Identity();
  // A snapshot: a driver that calls Java may replace the list.
  if (const auto drivers = item->node->drivers()) {
    for (const auto& driver : *drivers) {
      if (driver->isEnabled()) local *= driver->transform(parameters, *item);
    }
  }
  item->local = local;
  item->world = parentWorld * local;
  return item;
}

// A node that waits for its turn, with what it inherits from its parent.
struct Visit {
  std::shared_ptr<Node> node;
  const Eigen::Matrix4f* parentWorld;
  std::shared_ptr<const Modifiers> inherited;
};

// Depth first, each node before its children, with a stack of its own for any depth. A node's
// flag counts when its turn comes, and its children are those it has once its drivers have run.
void traverse(Frame& frame, const std::shared_ptr<Node>& root) {
  std::vector<Visit> pending;
  pending.push_back({root, &frame.parameters.baseMatrix,
                     std::make_shared<const Modifiers>(frame.parameters.baseModifiers)});
  while (!pending.empty()) {
    Visit visit = std::move(pending.back());
    pending.pop_back();
    if (!visit.node->isEnabled()) continue;
    const Frame::Item& item = *frame.items.emplace_back(
        makeItem(frame.parameters, std::move(visit.node), *visit.parentWorld, *visit.inherited));

    const Node::Children children = item.node->children();
    if (children.empty()) continue;
    auto passedDown = std::make_shared<Modifiers>();
    passedDown->appendPropagating(item.modifiers, true);
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      pending.push_back({*child, &item.world, passedDown});
    }
  }
}

// From the root, or from the top of the camera's tree if it is not below the root, to the camera.
Node::Children pathToCamera(const Frame::Parameters& parameters) {
  Node::Children path;
  for (std::shared_ptr<Node> node = parameters.camera; node; node = node->parent()) {
    path.push_back(node);
    if (node == parameters.root) break;
  }
  std::ranges::reverse(path);
  return path;
}

// A pass needs its view even when the camera is hidden, so the nodes' enabled flags do not count
// here. Nor do the base matrix, the base modifiers and the reach of modifiers.
void evaluatePath(Frame::Parameters& parameters) {
  Frame::Item item;
  for (const auto& node : pathToCamera(parameters)) {
    item = *makeItem(parameters, node, item.world, item.modifiers);
  }
  parameters.viewMatrix = zembrit::geom::inverted(item.world);
  parameters.projectionMatrix = parameters.camera->projection();
  parameters.cameraItem = std::move(item);
}

}  // namespace

std::shared_ptr<Frame> Frame::construct(const Parameters& parameters) {
  if (!parameters.sceneGraph) {
    throwLoggedRuntimeError("Frame::construct: no scene graph set in frame parameters");
  }
  auto frame = std::make_shared<Frame>();
  Parameters& completed = frame->parameters = parameters;
  if (!completed.root) completed.root = completed.sceneGraph->root();
  if (!completed.root) {
    throwLoggedRuntimeError(
        "Frame::construct: no root node in frame parameters, nor in scene graph");
  }
  if (!completed.itemPool) completed.itemPool = std::make_shared<FrameItemPool>();

  if (completed.camera) evaluatePath(completed);
  frame->items.reserve(kReservedItems);
  traverse(*frame, completed.root);
  return frame;
}

void Frame::queueForRendering(rendering::RenderQueue& queue) const {
  queue.parameters = parameters;
  for (const auto& item : items) item->node->queueForRendering(queue, item);
}

}  // namespace core::scenegraph
