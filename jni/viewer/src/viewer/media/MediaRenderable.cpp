/*
 * Queues an empty entry for the medium itself and shifted entries for its layers, and passes
 * resets and releases on to them.
 */
#include "viewer/media/MediaRenderable.h"

#include <utility>

#include "core/scenegraph/RenderQueue.h"

namespace core::rendering::opengl::renderables {

void MediaRenderable::queueSelf(RenderQueue& queue, const std::shared_ptr<Frame::Item>& item) {
  SortKey key;
  key.setRenderPass(RenderPass::Opaque);
  queue.queue(shared_from_this(), key, item);
}

void MediaRenderable::queueLayer(RenderQueue& queue, const Frame::Item& item, const Layer& layer,
                                 float z) {
  if (!layer) return;
  const std::shared_ptr<Frame::Item> moved = queue.parameters.itemPool->acquireInstance(item);
  // Column 2 is the node's z axis in world space, so the distance grows with the node: 0.002 at
  // scale 3 moves it 0.006.
  moved->world.col(3) += z * item.world.col(2);
  queueNested(queue, layer, moved);
}

void MediaRenderable::reset() {
  for (const Layer& layer : shownRenderables()) {
    if (layer) resetNested(layer);
  }
}

MediaRenderable::LayerRelease::~LayerRelease() {
  for (Layer* layer : layers_) {
    if (*layer) releaseNested(std::move(*layer));
  }
}

}  // namespace core::rendering::opengl::renderables
