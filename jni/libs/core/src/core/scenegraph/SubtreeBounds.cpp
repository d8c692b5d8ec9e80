/*
 * Measures what lies below a node by evaluating each child as the root of a frame of its own and
 * merging the boxes of the renderables found there.
 */
#include "core/scenegraph/SubtreeBounds.h"

#include "core/scenegraph/AbstractRenderable.h"
#include "core/scenegraph/Node.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "ostrium/log/Failure.h"

namespace core::scenegraph {
namespace {

AABB boundsOf(const Frame& frame) {
  AABB bounds;
  for (const auto& item : frame.items) {
    // Without a modifier the value defaults to true, so content counts unless it is excluded.
    if (!item->modifiers.collapsedValue<modifiers::AABBFitModifier>().value_or(true)) continue;
    if (const auto renderable = item->node->renderable()) {
      bounds.merge(transformAABB(renderable->aabb(frame.parameters, *item), item->world, false));
    }
  }
  return bounds;
}

}  // namespace

AABB calculateAABBForSubtree(const std::shared_ptr<Node>& node, std::uint64_t frameTime,
                             const std::shared_ptr<FrameItemPool>& pool,
                             const Modifiers* baseModifiers) {
  Frame::Parameters parameters;
  parameters.sceneGraph = node->sceneGraph();
  if (!parameters.sceneGraph) {
    throwLoggedRuntimeError("calculateAABBForSubtree: root node is not added to scene graph");
  }
  parameters.timestamp = frameTime;
  parameters.itemPool = pool;
  if (baseModifiers) parameters.baseModifiers = *baseModifiers;

  AABB bounds;
  for (const auto& child : node->children()) {
    // Starting at the child keeps the node's own drivers and renderable out of the result. A
    // driver of that node can therefore fit the content without measuring its own effect.
    parameters.root = child;
    bounds.merge(boundsOf(*Frame::construct(parameters)));
  }
  return bounds;
}

}  // namespace core::scenegraph
