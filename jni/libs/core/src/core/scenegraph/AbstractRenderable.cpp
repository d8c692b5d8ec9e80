#include "core/scenegraph/AbstractRenderable.h"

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
  try {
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
  scenegraph::AABB box;
  mergeNestedAABB(box, shown, parameters, item);
  return box;
}

void AbstractRenderable::resetNested(const std::shared_ptr<AbstractRenderable>& shown) {
  util::runUnnested(nestedResets, [shown] { shown->reset(); });
}

void AbstractRenderable::releaseNested(std::shared_ptr<AbstractRenderable> shown) {
  util::runUnnested(nestedReleases, [shown = std::move(shown)]() mutable { shown.reset(); });
}

}  // namespace core::rendering
