/*
 * Takes the locks for a tree edit in one fixed order, scene graph first, so that two edits cannot
 * deadlock.
 */
#include "core/scenegraph/TreeEditLock.h"

#include "core/scenegraph/SceneGraph.h"

namespace core::scenegraph {
namespace {

std::mutex editMutex;

}  // namespace

TreeEditLock::TreeEditLock(const Node& node) {
  // Another edit may move the node while this one waits.
  do {
    lock(node.sceneGraph());
  } while (node.sceneGraph() != sceneGraph_);
}

TreeEditLock::TreeEditLock(std::shared_ptr<SceneGraph> sceneGraph) {
  lock(std::move(sceneGraph));
}

void TreeEditLock::lock(std::shared_ptr<SceneGraph> sceneGraph) {
  editLock_ = {};
  // Unlocked before the pointer changes, which may be all that keeps this mutex alive.
  evaluationLock_ = {};
  sceneGraph_ = std::move(sceneGraph);
  if (sceneGraph_) evaluationLock_ = std::unique_lock(sceneGraph_->mutex());
  editLock_ = std::unique_lock(editMutex);
}

}  // namespace core::scenegraph
