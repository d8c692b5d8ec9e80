#pragma once

#include <memory>

#include "core/scenegraph/AABB.h"
#include "core/scenegraph/Frame.h"
#include "core/util/Visibility.h"

namespace core::rendering {

class RenderQueue;

/// What a node draws. Always owned by a std::shared_ptr, and may hang on several nodes. It can die
/// on any thread, so its destructor must not call GL.
///
/// In each frame it is asked to queue itself, and for its box, under the renderer's and the scene
/// graph's mutexes. The rest follows under the renderer's alone, for entries that were not culled:
/// `queueVisibilityObservers`, `visibilityChanged`, `render`.
class AbstractRenderable : public util::VisibilityObserver,
                           public std::enable_shared_from_this<AbstractRenderable>,
                           public VisibilityQueueable {
 public:
  using Frame = scenegraph::Frame;

  /// Calls RenderQueue::queue any number of times, for itself or for renderables that it owns.
  virtual void queueForRendering(RenderQueue& queue, const std::shared_ptr<Frame::Item>& item) = 0;

  /// The box of what `render` draws, before the item's world matrix. Picking calls it outside
  /// frames too, on any thread.
  virtual scenegraph::AABB aabb(const Frame::Parameters& parameters,
                                const Frame::Item& item) const = 0;

  /// Sets all the GL state that it needs, and draws.
  virtual void render(const Frame::Parameters& parameters, const Frame::Item& item) = 0;

  /// Forgets all GL objects, whose surface is gone, so that the next frame makes them again.
  virtual void reset() = 0;

  void visibilityChanged(bool) override {}
  void queueVisibilityObservers(VisibilityQueue&, const std::shared_ptr<Frame::Item>&) override {}
};

}  // namespace core::rendering
