/*
 * Links and unlinks nodes in a tree whose parents own their children, while the pointers to parent
 * and scene graph are weak. An edit takes a TreeEditLock, changes both ends of the parent link and
 * then passes the scene graph down the whole subtree. Searches walk snapshots of the child lists.
 */
#include "core/scenegraph/Node.h"

#include <algorithm>
#include <ostream>
#include <typeinfo>

#include "core/scenegraph/AbstractRenderable.h"
#include "core/scenegraph/SceneGraph.h"
#include "core/scenegraph/TreeEditLock.h"
#include "core/util/UnnestedCalls.h"
#include "ostrium/log/Failure.h"

namespace core::scenegraph {
namespace {

// The nodes that the nodes dying on this thread leave to be freed.
thread_local util::WaitingCalls* orphans = nullptr;

}  // namespace

Node::~Node() = default;

Node::OwnedChildren::~OwnedChildren() {
  // The reference moves into the call, so that a child is let go there and not when this list
  // ends. The queue is per thread, so deaths on two threads do not wait for each other.
  for (auto& child : exchange({})) {
    util::runUnnested(orphans, [child = std::move(child)]() mutable { child.reset(); });
  }
}

void Node::addChild(const std::shared_ptr<Node>& child) {
  if (!child) throwLoggedRuntimeError("Node::addChild: the child is null");
  const std::shared_ptr<Node> self = shared_from_this();
  const TreeEditLock lock(*this);
  // An expired parent counts as none, so a child that outlived its parent can be added again.
  // Tested under the lock, or two threads could give one child two parents.
  if (!child->parent_.get().expired()) {
    throwLoggedRuntimeError(
        "Node::addChild: add a child node if it is already a child to some other node");
  }
  // The child has no parent here, so a cycle can arise only when it is this node or the topmost
  // node above it.
  if (child->contains(*this)) {
    throwLoggedRuntimeError("Node::addChild: cannot add a node below itself");
  }
  children_.with([&](Children& children) { children.push_back(child); });
  child->parent_.set(self);
  propagateSceneGraph(lock.sceneGraph(), child);
}

void Node::removeFromParent() {
  // Either may be a last reference, and no node is to die under the lock.
  const std::shared_ptr<Node> self = shared_from_this();
  std::shared_ptr<Node> oldParent;

  const TreeEditLock lock(*this);
  oldParent = parent_.exchange({}).lock();
  if (oldParent) oldParent->children_.with([&](Children& children) { std::erase(children, self); });
  // Runs without a parent too: SceneGraph::setRoot relies on it to clear the scene graph from an
  // old root and its descendants.
  propagateSceneGraph(nullptr, self);
}

void Node::setRoot(const std::shared_ptr<SceneGraph>& sceneGraph) {
  if (!sceneGraph) throwLoggedRuntimeError("Node::setRoot: the scene graph is null");
  checkCanBecomeRoot();
  sceneGraph->setRoot(shared_from_this());
  // SceneGraph::setRoot returns early for the root it already holds. If removeFromParent has
  // cleared that root's pointer, this line restores it.
  sceneGraph_.set(sceneGraph);
}

void Node::checkCanBecomeRoot() const {
  if (!parent_.get().expired()) {
    throwLoggedRuntimeError(
        "Node::setRoot: cannot set a node as root if it is a child to some other node");
  }
  if (!sceneGraph_.get().expired()) {
    throwLoggedRuntimeError(
        "Node::setRoot: cannot set a node as root if it is already part of a scene graph");
  }
}

void Node::propagateSceneGraph(const std::shared_ptr<SceneGraph>& sceneGraph,
                               const std::shared_ptr<Node>& node) {
  forEachInSubtree(node, [&](Node& each) { each.sceneGraph_.set(sceneGraph); });
}

bool Node::contains(const Node& node) const {
  const auto isIt = [&](const Node& each) { return &each == &node; };
  const auto containsIt = [&](const auto& child) { return anyInSubtree(child, isIt); };
  return &node == this || std::ranges::any_of(children(), containsIt);
}

void Node::setDrivers(Drivers drivers) {
  drivers_.set(drivers.empty() ? nullptr : std::make_shared<const Drivers>(std::move(drivers)));
}

void Node::appendEnabledModifiersTo(Modifiers& target) const {
  modifiers_.with([&](const Modifiers& own) { target.appendEnabled(own); });
}

void Node::queueForRendering(rendering::RenderQueue& queue,
                             const std::shared_ptr<FrameItem>& item) const {
  // The local pointer keeps the renderable alive during the call, even if setRenderable replaces
  // it meanwhile.
  if (const auto drawable = renderable()) drawable->queueForRendering(queue, item);
}

std::ostream& operator<<(std::ostream& stream, const Node& node) {
  const std::string label = node.label();
  const char* const type = typeid(node).name();
  stream << (node.isEnabled() ? "+ " : "- ");
  return label.empty() ? stream << type : stream << label << " (" << type << ")";
}

}  // namespace core::scenegraph
