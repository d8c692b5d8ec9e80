/*
 * Evaluates the scene graph once for each pass, keeps what the frame drew for later queries, and
 * hands the queues to the renderer. `render` first fills the queues under the scene graph's mutex,
 * then works from them alone, so the tree can be edited while the frame is drawn. `mutex_` is held
 * throughout, which keeps `renderItems_` and `renderQueues_` parallel: the queue at an index
 * belongs to the pass at that index.
 */
#include "core/rendering/SceneGraphRenderer.h"

#include <algorithm>

#include "core/scenegraph/RenderQueue.h"
#include "core/scenegraph/SceneGraph.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "ostrium/log/Failure.h"

namespace core::rendering {

using scenegraph::Frame;
using scenegraph::modifiers::FocusableModifier;
using scenegraph::modifiers::PickableModifier;

std::vector<SceneGraphRenderer::RenderItem> SceneGraphRenderer::renderItems() const {
  const std::lock_guard lock(mutex_);
  return renderItems_;
}

void SceneGraphRenderer::setRenderItems(std::vector<RenderItem> items) {
  const std::lock_guard lock(mutex_);
  // Queues that remain are reused by index, as each is cleared before it is filled; new slots stay
  // null until the next frame.
  renderQueues_.resize(items.size());
  renderItems_ = std::move(items);
}

void SceneGraphRenderer::onSurfaceCreated() {
  const std::lock_guard lock(mutex_);
  visibilityQueue_.clear();
  pickEntries_.clear();
  surfaceReady_ = true;
}

void SceneGraphRenderer::onSurfaceDestroyed() {
  const std::lock_guard lock(mutex_);
  // Nothing has been queued since the last frame's update, so this one finds all gone. It must
  // come before `clear`, which forgets what was visible.
  visibilityQueue_.updateVisibility();
  visibilityQueue_.clear();
  pickEntries_.clear();
  renderQueues_.assign(renderItems_.size(), nullptr);
  culledItems_.clear();
  itemPool_->clear();
  surfaceReady_ = false;
}

void SceneGraphRenderer::render(std::uint64_t timestamp) {
  const std::lock_guard lock(mutex_);
  if (!surfaceReady_) return;
  // Throws before the lists below are cleared, so after a failure picking still answers from the
  // previous frame.
  queuePasses(timestamp);

  pickEntries_.clear();
  culledItems_.clear();
  for (std::size_t i = 0; i < renderItems_.size(); ++i) collect(*renderQueues_[i], renderItems_[i]);
  // Once for all passes, after the last is collected, so an item that only one pass drew still
  // counts as visible.
  visibilityQueue_.updateVisibility();
  renderer_->render(renderQueues_);
}

// The only step that keeps others from editing the tree.
void SceneGraphRenderer::queuePasses(std::uint64_t timestamp) {
  Frame::Parameters parameters;
  parameters.sceneGraph = sceneGraph();
  parameters.timestamp = timestamp;
  parameters.itemPool = itemPool_;
  if (!parameters.sceneGraph) throwLoggedRuntimeError("SceneGraphRenderer::render: no scene graph");

  const std::lock_guard lock(parameters.sceneGraph->mutex());
  // Before any pass is evaluated, so that all passes of the frame see the same animated state.
  timeline_.update(timestamp);
  for (std::size_t i = 0; i < renderItems_.size(); ++i) {
    const RenderItem& pass = renderItems_[i];
    if (!renderQueues_[i]) renderQueues_[i] = std::make_shared<RenderQueue>();
    RenderQueue& queue = *renderQueues_[i];
    queue.clear();
    queue.clearColor = pass.clearColor;
    queue.clearDepth = pass.clearDepth;
    queue.trackDepth = pass.trackDepth;

    parameters.root = pass.node;
    parameters.camera = pass.camera;
    Frame::construct(parameters)->queueForRendering(queue);
  }
}

void SceneGraphRenderer::collect(const RenderQueue& queue, RenderItem& pass) {
  // One copy shared by all entries of the pass; the queue itself is filled anew by the next frame.
  const auto parameters = std::make_shared<Frame::Parameters>(queue.parameters);
  for (const auto& [renderable, key, item] : queue.entries) {
    renderable->queueVisibilityObservers(visibilityQueue_, item);
    item->node->queueVisibilityObservers(visibilityQueue_, item);
    const bool pickable = item->modifiers.collapsedValue<PickableModifier>().value_or(false);
    const bool focusable = item->modifiers.collapsedValue<FocusableModifier>().value_or(false);
    // One flag is enough to be kept, as each search skips the entries that lack its own.
    if (pickable || focusable) {
      pickEntries_.push_back({parameters, item, renderable, pickable, focusable});
    }
  }
  for (const auto& [renderable, key, item] : queue.culledEntries) {
    culledItems_.push_back({parameters, item, renderable});
  }
  if (pass.trackDepth) {
    // Drawn from -50 to -2 and culled from -300 to -100 gives -300 and -2. Written into
    // `renderItems_` itself, so `renderItems` returns it.
    pass.depthMin = std::min(queue.depthRange.min, queue.culledDepthRange.min);
    pass.depthMax = std::max(queue.depthRange.max, queue.culledDepthRange.max);
  }
}

PickEntry SceneGraphRenderer::pick(const Eigen::Vector2f& point, float scale) const {
  const std::lock_guard lock(mutex_);
  return nearestHit(pickEntries_, point, scale);
}

PickEntry SceneGraphRenderer::pickFocused() const {
  const std::lock_guard lock(mutex_);
  return nearestToCenter(pickEntries_);
}

std::vector<SceneGraphRenderer::CulledEntry> SceneGraphRenderer::culledItems() const {
  const std::lock_guard lock(mutex_);
  return culledItems_;
}

}  // namespace core::rendering
