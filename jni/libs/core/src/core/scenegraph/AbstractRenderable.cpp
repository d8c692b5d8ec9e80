/*
 * Passes calls on to shown renderables as closures that wait in a list instead of recursing
 * directly. Calls that queue for rendering wait in a list on the RenderQueue itself; boxes, resets
 * and releases wait in thread-local ones, so threads do not share them. Box merging also shares a
 * thread-local target, set by the outermost merge and cleared when that ends. The search for a
 * shown renderable returns a result at once, so it walks with a local stack instead.
 */
#include "core/scenegraph/AbstractRenderable.h"

#include <unordered_set>
#include <utility>

#include "core/scenegraph/RenderQueue.h"
#include "core/util/UnnestedCalls.h"

namespace core::rendering {
namespace {

thread_local util::WaitingCalls* nestedBoxes = nullptr;
// Boxes only grow by merging, so those shown at any depth go straight into the outermost one.
thread_local scenegraph::AABB* outermostBox = nullptr;
thread_local util::WaitingCalls* nestedResets = nullptr;
thread_local util::WaitingCalls* nestedReleases = nullptr;

}  // namespace

void AbstractRenderable::queueNested(RenderQueue& queue,
                                     const std::shared_ptr<AbstractRenderable>& shown,
                                     const std::shared_ptr<Frame::Item>& item) {
  // The closure owns `shown` and `item`, which therefore survive the wait. The queue is held by
  // reference and must outlast the call.
  util::runUnnested(queue.nestedCalls_,
                    [&queue, shown, item] { shown->queueForRendering(queue, item); });
}

void AbstractRenderable::mergeNestedAABB(scenegraph::AABB& box,
                                         const std::shared_ptr<AbstractRenderable>& shown,
                                         const Frame::Parameters& parameters,
                                         const Frame::Item& item) {
  const bool isOutermost = outermostBox == nullptr;
  if (isOutermost) outermostBox = &box;
  scenegraph::AABB* const target = outermostBox;
  // Both ways out clear the pointer. If it stayed set, the next merge on this thread would write
  // to a box that may no longer exist.
  try {
    // The parameters and the item are captured by reference, and a waiting call runs after the
    // `aabb` that passed it on has returned. So a renderable must hand on the references that it
    // was given, not local copies.
    util::runUnnested(nestedBoxes, [target, shown, &parameters, &item] {
      target->merge(shown->aabb(parameters, item));
    });
  } catch (...) {
    if (isOutermost) outermostBox = nullptr;
    throw;
  }
  if (isOutermost) outermostBox = nullptr;
}

scenegraph::AABB AbstractRenderable::nestedAABB(const std::shared_ptr<AbstractRenderable>& shown,
                                                const Frame::Parameters& parameters,
                                                const Frame::Item& item) {
  // Inside another merge this box stays empty, because the result goes to the outermost one.
  // Merging the empty box there changes nothing: its FLT_MAX and -FLT_MAX never win.
  scenegraph::AABB box;
  mergeNestedAABB(box, shown, parameters, item);
  return box;
}

void AbstractRenderable::resetNested(const std::shared_ptr<AbstractRenderable>& shown) {
  util::runUnnested(nestedResets, [shown] { shown->reset(); });
}

bool AbstractRenderable::showsAtAnyDepth(const std::shared_ptr<AbstractRenderable>& shown,
                                         const AbstractRenderable& renderable) {
  // The snapshots hold every renderable that has been seen, so no address in `seen` is reused.
  std::vector<std::shared_ptr<AbstractRenderable>> waiting{shown};
  std::vector<std::shared_ptr<AbstractRenderable>> held;
  std::unordered_set<const AbstractRenderable*> seen;
  while (!waiting.empty()) {
    std::shared_ptr<AbstractRenderable> next = std::move(waiting.back());
    waiting.pop_back();
    // If A shows B and B shows A, the second A is dropped here and the loop runs dry.
    if (!next || !seen.insert(next.get()).second) continue;
    if (next.get() == &renderable) return true;
    for (std::shared_ptr<AbstractRenderable>& inner : next->shownRenderables()) {
      waiting.push_back(std::move(inner));
    }
    held.push_back(std::move(next));
  }
  return false;
}

void AbstractRenderable::releaseNested(std::shared_ptr<AbstractRenderable> shown) {
  // Dropping the last reference may run a destructor that calls `releaseNested` again. That
  // release waits its turn, so a long chain dies link by link.
  util::runUnnested(nestedReleases, [shown = std::move(shown)]() mutable { shown.reset(); });
}

}  // namespace core::rendering
