#pragma once

#include <Eigen/Core>

#include <memory>
#include <span>

#include "core/scenegraph/AbstractRenderable.h"

namespace core::rendering {

/// An item that was drawn, and can be picked or focused. As a result, one without `item` is a miss.
struct PickEntry {
  /// Those of the frame and the pass that drew it.
  std::shared_ptr<scenegraph::Frame::Parameters> parameters;
  std::shared_ptr<scenegraph::Frame::Item> item;
  std::shared_ptr<AbstractRenderable> renderable;
  bool pickable = false;
  bool focusable = false;
  /// Where a ray hit the box, before the item's world matrix; else zero. w means nothing.
  Eigen::Vector4f point = Eigen::Vector4f::Zero();
};

/// The pickable entry whose box is hit first by the ray through a point in normalized device
/// coordinates. Boxes are scaled about their item's origin. "First" is the fraction of the way from
/// the near to the far plane, also between passes with different planes.
PickEntry nearestHit(std::span<const PickEntry> entries, const Eigen::Vector2f& point, float scale);

/// The focusable entry whose centre is nearest to the middle of the viewport, and nearer than its
/// edges.
PickEntry nearestToCenter(std::span<const PickEntry> entries);

}  // namespace core::rendering
