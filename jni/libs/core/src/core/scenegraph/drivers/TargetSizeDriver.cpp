/*
 * Looks up the anchor modifier in effect for the item and turns its target size into a uniform
 * scale, falling back to the identity when there is none.
 */
#include "core/scenegraph/drivers/TargetSizeDriver.h"

#include <algorithm>

#include "core/scenegraph/FrameItem.h"
#include "core/scenegraph/modifiers/AnchorModifier.h"
#include "ostrium/geom/Transform.h"
#include "ostrium/log/Log.h"

namespace core::scenegraph::drivers {

Eigen::Matrix4f TargetSizeDriver::transform(const FrameParameters&, const FrameItem& item) const {
  const auto* const anchor = item.modifiers.collapsedModifier<modifiers::AnchorModifier>();
  if (!anchor) {
    zembrit::LogMessage(zembrit::LogLevel::Debug)
        << "TargetSizeDriver::transform: no anchor modifier";
    return Eigen::Matrix4f::Identity();
  }
  const auto [width, height] = anchor->targetSize();
  // A target of 0.3 by 0.2 gives 0.2; a side of 0 shrinks the content to nothing.
  return zembrit::geom::scaleMatrix(std::min(width, height));
}

}  // namespace core::scenegraph::drivers
