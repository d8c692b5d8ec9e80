#pragma once

#include <iosfwd>
#include <memory>
#include <mutex>

#include "core/scenegraph/Node.h"
#include "ostrium/thread/Locked.h"

namespace core::scenegraph {

/// A tree of nodes, and the mutex that keeps its edits and its evaluation apart. Must be owned by
/// a std::shared_ptr. An empty node is refused with an exception.
class SceneGraph : public std::enable_shared_from_this<SceneGraph> {
 public:
  /// Made on first use. May be called under `mutex()`.
  std::shared_ptr<Node> root();

  /// Detaches the old root. Throws, and changes nothing, for a node that is part of another tree.
  /// Descendants that the node already has do not learn of the scene graph.
  void setRoot(const std::shared_ptr<Node>& node);

  /// These two act on whichever tree the nodes are in.
  void addNode(const std::shared_ptr<Node>& parent, const std::shared_ptr<Node>& child);
  void removeNode(const std::shared_ptr<Node>& node);

  /// One indented line for each node, disabled ones too.
  std::ostream& toString(std::ostream& stream) const;

  /// Held while frames are evaluated and queued. Not recursive: edits and `toString` take it.
  std::mutex& mutex() const { return mutex_; }

 private:
  zembrit::thread::Locked<std::shared_ptr<Node>> root_;
  mutable std::mutex mutex_;
};

}  // namespace core::scenegraph
