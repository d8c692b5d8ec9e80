#pragma once

#include <memory>
#include <vector>

#include "core/scenegraph/AbstractRenderable.h"
#include "core/scenegraph/SortKey.h"
#include "core/util/UnnestedCalls.h"

namespace core::rendering {

/// All that one render pass draws in one frame. It is reused from frame to frame, and has no lock.
class RenderQueue {
 public:
  using SortKey = rendering::SortKey;

  struct Entry {
    std::shared_ptr<AbstractRenderable> renderable;
    SortKey key;
    std::shared_ptr<scenegraph::Frame::Item> item;
  };

  /// Empties the lists and the depth ranges. Flags and parameters stay.
  void clear();

  /// Adds to `entries`, or to `culledEntries` when the renderable's box is out of view.
  void queue(const std::shared_ptr<AbstractRenderable>& renderable, const SortKey& key,
             const std::shared_ptr<scenegraph::Frame::Item>& item);

  /// Sorts `entries` and draws them. Equal keys stay in queueing order, so that they do not
  /// flicker.
  void render();

  std::vector<Entry> entries;
  std::vector<Entry> culledEntries;
  scenegraph::Frame::Parameters parameters;

  /// What the renderer clears before it draws this queue.
  bool clearColor = false;
  bool clearDepth = false;

  /// Whether `queue` records the two ranges.
  bool trackDepth = false;
  scenegraph::DepthRange depthRange;
  /// Of the entries culled by the near or the far plane.
  scenegraph::DepthRange culledDepthRange;

 private:
  friend class AbstractRenderable;
  // The queue's own, so that a callback that draws another scene is not held back.
  util::WaitingCalls* nestedCalls_ = nullptr;
};

}  // namespace core::rendering
