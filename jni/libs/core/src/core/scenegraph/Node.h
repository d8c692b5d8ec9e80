#pragma once

#include <atomic>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/scenegraph/ModifierCollection.h"
#include "core/util/Visibility.h"
#include "ostrium/thread/Locked.h"
#include "ostrium/util/LocalStorage.h"

namespace core::rendering {
class AbstractRenderable;
class RenderQueue;
}  // namespace core::rendering

namespace core::scenegraph {

class DriverBase;
class SceneGraph;

/// A node of the scene. It owns its children, and must itself be owned by a std::shared_ptr.
///
/// Safe on any thread. Tree edits wait for the scene graph's mutex, so nothing that runs inside an
/// evaluation may make one. All else takes only leaf locks, and getters return snapshots.
class Node : public util::VisibilityObserver,
             public std::enable_shared_from_this<Node>,
             public rendering::VisibilityQueueable {
 public:
  using Drivers = std::vector<std::shared_ptr<DriverBase>>;
  using Children = std::vector<std::shared_ptr<Node>>;

  Node() = default;
  explicit Node(const Drivers& drivers) { setDrivers(drivers); }
  /// Frees a tree of any depth without nesting a destructor per level, in the order of nested
  /// destructors: each node lets go of its own parts before its children, which die one after the
  /// other, first to last, each in the same way.
  ~Node() override;

  /// Throws, and changes nothing, when the child is empty, has a parent or contains this node.
  void addChild(const std::shared_ptr<Node>& child);

  /// Takes the subtree out of its parent and its scene graph. A root stays the root.
  void removeFromParent();

  /// Makes this node the root. Throws when it has a parent or a scene graph.
  void setRoot(const std::shared_ptr<SceneGraph>& sceneGraph);

  Children children() const { return children_.get(); }
  std::shared_ptr<Node> parent() const { return parent_.get().lock(); }
  std::shared_ptr<SceneGraph> sceneGraph() const { return sceneGraph_.get().lock(); }

  /// Whether `node` is this node or lies below it.
  bool contains(const Node& node) const;

  /// Evaluation skips a disabled node with its subtree.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  std::string label() const { return label_.get(); }
  void setLabel(std::string label) { label_.set(std::move(label)); }

  /// The local matrix is their product, with the first on the left. None may be empty.
  void setDrivers(Drivers drivers);
  /// Null when there are none.
  std::shared_ptr<const Drivers> drivers() const { return drivers_.get(); }

  void setModifiers(Modifiers modifiers) { modifiers_.set(std::move(modifiers)); }
  void appendEnabledModifiersTo(Modifiers& target) const;

  std::shared_ptr<rendering::AbstractRenderable> renderable() const { return renderable_.get(); }
  void setRenderable(const std::shared_ptr<rendering::AbstractRenderable>& renderable) {
    renderable_.set(renderable);
  }

  /// Where renderables keep what depends on the node.
  const std::shared_ptr<zembrit::util::LocalStorage>& localStorage() const { return localStorage_; }

  /// Passes the call on to the renderable, if there is one.
  void queueForRendering(rendering::RenderQueue& queue,
                         const std::shared_ptr<FrameItem>& item) const;

  void visibilityChanged(bool) override {}
  void queueVisibilityObservers(rendering::VisibilityQueue&,
                                const std::shared_ptr<FrameItem>&) override {}

 private:
  friend class SceneGraph;
  template <typename T>
  using Locked = zembrit::thread::Locked<T>;

  void checkCanBecomeRoot() const;
  static void propagateSceneGraph(const std::shared_ptr<SceneGraph>& sceneGraph,
                                  const std::shared_ptr<Node>& node);

  /// Frees the children as it dies. A child that dies while another node dies on this thread
  /// waits for that one, so no destructor nests in another.
  struct OwnedChildren : Locked<Children> {
    OwnedChildren() = default;
    OwnedChildren(const OwnedChildren&) = delete;
    OwnedChildren& operator=(const OwnedChildren&) = delete;
    ~OwnedChildren();
  };

  // These three change only under a TreeEditLock. The children are declared before the node's
  // own parts, so that they die after them.
  Locked<std::weak_ptr<SceneGraph>> sceneGraph_;
  Locked<std::weak_ptr<Node>> parent_;
  OwnedChildren children_;

  std::atomic<bool> enabled_{true};
  Locked<std::shared_ptr<const Drivers>> drivers_;
  Locked<Modifiers> modifiers_;
  Locked<std::shared_ptr<rendering::AbstractRenderable>> renderable_;
  Locked<std::string> label_;
  const std::shared_ptr<zembrit::util::LocalStorage> localStorage_ =
      std::make_shared<zembrit::util::LocalStorage>();
};

/// Whether `test` holds for the node or for one below it. Tries them depth first, each before its
/// children, up to the first that passes, with a stack of its own for any depth.
template <typename Test>
bool anyInSubtree(const std::shared_ptr<Node>& top, Test test) {
  Node::Children pending{top};
  while (!pending.empty()) {
    const std::shared_ptr<Node> next = std::move(pending.back());
    pending.pop_back();
    if (test(*next)) return true;
    const Node::Children children = next->children();
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return false;
}

/// Calls `visit` for the node and for each below it, in the order of `anyInSubtree`.
template <typename Visit>
void forEachInSubtree(const std::shared_ptr<Node>& top, Visit visit) {
  anyInSubtree(top, [&](Node& node) {
    visit(node);
    return false;
  });
}

/// The node's line in a dump: "+ label (type)", with "-" when it is disabled.
std::ostream& operator<<(std::ostream& stream, const Node& node);

}  // namespace core::scenegraph
