#include "core/scenegraph/SceneGraph.h"

#include <ostream>
#include <string>

#include "core/scenegraph/TreeEditLock.h"
#include "ostrium/log/Failure.h"

namespace core::scenegraph {
namespace {

void dumpNode(std::ostream& stream, const std::string& indent, const Node& node) {
  stream << indent << node << '\n';
  for (const auto& child : node.children()) dumpNode(stream, indent + "    ", *child);
}

}  // namespace

std::shared_ptr<Node> SceneGraph::root() {
  if (auto existing = root_.get()) return existing;
  const auto candidate = std::make_shared<Node>();
  candidate->sceneGraph_.set(shared_from_this());
  return root_.with([&](std::shared_ptr<Node>& root) {
    if (!root) root = candidate;
    return root;
  });
}

void SceneGraph::setRoot(const std::shared_ptr<Node>& node) {
  if (!node) throwLoggedRuntimeError("SceneGraph::setRoot: the node is null");
  if (root_.get() == node) return;
  std::shared_ptr<Node> oldRoot;
  {
    const TreeEditLock lock(shared_from_this());
    node->checkCanBecomeRoot();
    node->sceneGraph_.set(lock.sceneGraph());
    oldRoot = root_.exchange(node);
  }
  if (oldRoot) oldRoot->removeFromParent();
}

void SceneGraph::addNode(const std::shared_ptr<Node>& parent, const std::shared_ptr<Node>& child) {
  if (!parent) throwLoggedRuntimeError("SceneGraph::addNode: the parent is null");
  parent->addChild(child);
}

void SceneGraph::removeNode(const std::shared_ptr<Node>& node) {
  if (!node) throwLoggedRuntimeError("SceneGraph::removeNode: the node is null");
  node->removeFromParent();
}

std::ostream& SceneGraph::toString(std::ostream& stream) const {
  const std::lock_guard lock(mutex_);
  stream << "SceneGraph:\n";
  if (const auto root = root_.get()) dumpNode(stream, "", *root);
  return stream;
}

}  // namespace core::scenegraph
