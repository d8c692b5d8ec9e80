#pragma once

#include <memory>
#include <mutex>

namespace core::scenegraph {

class Node;
class SceneGraph;

/// What a change to the shape of a tree holds: the mutex of the scene graph, if there is one, which
/// keeps evaluation out; then one mutex for the whole process, because an edit may join two trees
/// and a tree need not have a scene graph.
class TreeEditLock {
 public:
  /// Locks the scene graph that the node belongs to once the lock is held.
  explicit TreeEditLock(const Node& node);
  explicit TreeEditLock(std::shared_ptr<SceneGraph> sceneGraph);

  const std::shared_ptr<SceneGraph>& sceneGraph() const { return sceneGraph_; }

 private:
  void lock(std::shared_ptr<SceneGraph> sceneGraph);

  std::shared_ptr<SceneGraph> sceneGraph_;
  std::unique_lock<std::mutex> evaluationLock_;
  std::unique_lock<std::mutex> editLock_;
};

}  // namespace core::scenegraph
