/*
 * Holds the root of a tree, replaces it and prints the tree, while edits below the root are passed
 * on to the nodes. The root has a lock of its own, apart from the mutex that edits and printing
 * take, so it can be read while that mutex is held.
 */
#include "core/scenegraph/SceneGraph.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/scenegraph/TreeEditLock.h"
#include "ostrium/log/Failure.h"

namespace core::scenegraph {
namespace {

constexpr std::size_t kIndentPerLevel = 4;

// Depth first, each node before its children, with a stack of its own for any depth.
void dumpNode(std::ostream& stream, std::shared_ptr<Node> root) {
  std::vector<std::pair<std::shared_ptr<Node>, std::size_t>> pending;
  pending.emplace_back(std::move(root), 0);
  while (!pending.empty()) {
    const auto [node, level] = std::move(pending.back());
    pending.pop_back();
    stream << std::string(level * kIndentPerLevel, ' ') << *node << '\n';
    // Pushed last to first, so that the first child is popped next. A node at level 2 is indented
    // by 8 spaces.
    const Node::Children children = node->children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      pending.emplace_back(*child, level + 1);
    }
  }
}

}  // namespace

std::shared_ptr<Node> SceneGraph::root() {
  if (auto existing = root_.get()) return existing;
  const auto candidate = std::make_shared<Node>();
  // Set before the node is published, so that no caller gets a new root without its scene graph.
  // When two threads race here, the first candidate stays and both get it.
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
  // Only after the lock's scope, because removeFromParent takes the same mutex, which is not
  // recursive. The old root may also die here, outside the lock.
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
  if (auto root = root_.get()) dumpNode(stream, std::move(root));
  return stream;
}

}  // namespace core::scenegraph
