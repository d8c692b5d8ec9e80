#pragma once

#include <memory>

// The two interfaces through which nodes, renderables and textures learn whether they are drawn.

namespace core::scenegraph {
struct FrameItem;
}

namespace core::util {

class VisibilityObserver {
 public:
  /// Runs under the renderer's mutex but not the scene graph's, so it may edit the tree.
  virtual void visibilityChanged(bool visible) = 0;
  virtual ~VisibilityObserver() = default;
};

}  // namespace core::util

namespace core::rendering {

class VisibilityQueue;

class VisibilityQueueable {
 public:
  /// Queues the observers that count as visible because the item is drawn in this frame.
  virtual void queueVisibilityObservers(VisibilityQueue& queue,
                                        const std::shared_ptr<scenegraph::FrameItem>& item) = 0;
  virtual ~VisibilityQueueable() = default;
};

}  // namespace core::rendering
