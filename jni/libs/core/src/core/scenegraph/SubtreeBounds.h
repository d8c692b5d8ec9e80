#pragma once

#include <cstdint>
#include <memory>

#include "core/scenegraph/AABB.h"
#include "core/scenegraph/FrameItem.h"

namespace core::scenegraph {

/// The box of the renderables below a node, in the space in which its children are placed, without
/// those that an AABBFitModifier excludes. It evaluates the children, so their drivers run once
/// more. The pool and the modifiers to start from are optional. Throws for a node that is in no
/// scene graph.
AABB calculateAABBForSubtree(const std::shared_ptr<Node>& node, std::uint64_t frameTime,
                             const std::shared_ptr<FrameItemPool>& pool = nullptr,
                             const Modifiers* baseModifiers = nullptr);

}  // namespace core::scenegraph
