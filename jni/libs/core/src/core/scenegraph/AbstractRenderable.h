#pragma once

#include <memory>
#include <vector>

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

  /// The renderables that it may show in any state, one level down, as snapshots. For any thread.
  virtual std::vector<std::shared_ptr<AbstractRenderable>> shownRenderables() const { return {}; }

 protected:
  // For a renderable that shows others, which may show others in turn to any depth: the calls that
  // it passes on. They run one after the other, in the order in which nested calls would run, so
  // the native stack does not grow with the depth. A call made from within one that was passed on
  // waits until that returns, so a renderable passes calls on last and looks at no nested result.

  static void queueNested(RenderQueue& queue, const std::shared_ptr<AbstractRenderable>& shown,
                          const std::shared_ptr<Frame::Item>& item);
  /// Merges the box of `shown` into `box`, or into the box that the outermost renderable on this
  /// thread is merging. The parameters and the item are those that this renderable was given.
  static void mergeNestedAABB(scenegraph::AABB& box,
                              const std::shared_ptr<AbstractRenderable>& shown,
                              const Frame::Parameters& parameters, const Frame::Item& item);
  /// The box of `shown` alone, by way of `mergeNestedAABB`.
  static scenegraph::AABB nestedAABB(const std::shared_ptr<AbstractRenderable>& shown,
                                     const Frame::Parameters& parameters, const Frame::Item& item);
  static void resetNested(const std::shared_ptr<AbstractRenderable>& shown);
  /// For a destructor: lets go of `shown` once this renderable has died.
  static void releaseNested(std::shared_ptr<AbstractRenderable> shown);

  /// Whether `shown`, or what it shows at any depth, is `renderable`. It goes through each one
  /// once, so a cycle does not hold it up.
  static bool showsAtAnyDepth(const std::shared_ptr<AbstractRenderable>& shown,
                              const AbstractRenderable& renderable);
};

}  // namespace core::rendering
