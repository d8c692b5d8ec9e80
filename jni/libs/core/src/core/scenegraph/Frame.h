#pragma once

#include <memory>
#include <vector>

#include "core/scenegraph/FrameItem.h"

namespace core::rendering {
class RenderQueue;
}

namespace core::scenegraph {

/// A subtree evaluated for one render pass at one time.
struct Frame {
  using Item = FrameItem;
  using Parameters = FrameParameters;

  /// Runs the drivers and gathers the modifiers. The caller holds the scene graph's mutex, so that
  /// no half-done edit shows. Throws without a scene graph, and what a driver throws.
  static std::shared_ptr<Frame> construct(const Parameters& parameters);

  /// Gives the queue this frame's parameters, and lets each item's renderable add itself.
  void queueForRendering(rendering::RenderQueue& queue) const;

  Parameters parameters;
  /// The enabled nodes, each before its children.
  std::vector<std::shared_ptr<Item>> items;
};

}  // namespace core::scenegraph
