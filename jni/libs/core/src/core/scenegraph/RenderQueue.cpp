/*
 * Collects the draws of a pass, sorted out by visibility as they arrive, and draws the visible
 * ones by key; clear makes the queue ready for the next frame.
 */
#include "core/scenegraph/RenderQueue.h"

#include <algorithm>

namespace core::rendering {

void RenderQueue::clear() {
  // A vector keeps its capacity when cleared, so a reused queue seldom allocates.
  entries.clear();
  culledEntries.clear();
  depthRange = culledDepthRange = {};
}

void RenderQueue::queue(const std::shared_ptr<AbstractRenderable>& renderable, const SortKey& key,
                        const std::shared_ptr<scenegraph::Frame::Item>& item) {
  scenegraph::DepthRange depths;
  const unsigned outside = scenegraph::screenSpaceBounds(
      parameters.projectionMatrix, parameters.viewMatrix * item->world,
      renderable->aabb(parameters, *item), trackDepth ? &depths : nullptr);

  (outside ? culledEntries : entries).push_back({renderable, key, item});
  if (!outside) depthRange.merge(depths);
  // An entry culled by side planes alone leaves this range as it is.
  if (outside & (scenegraph::kOutsideNear | scenegraph::kOutsideFar))
    culledDepthRange.merge(depths);
}

void RenderQueue::render() {
  std::ranges::stable_sort(entries, {}, &Entry::key);
  for (const Entry& entry : entries) entry.renderable->render(parameters, *entry.item);
}

}  // namespace core::rendering
