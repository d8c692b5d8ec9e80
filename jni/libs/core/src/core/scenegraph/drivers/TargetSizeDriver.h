#pragma once

#include "core/scenegraph/DriverBase.h"

namespace core::scenegraph::drivers {

/// Scales by the shorter side of the target that the nearest AnchorModifier describes.
class TargetSizeDriver : public DriverBase {
 public:
  Eigen::Matrix4f transform(const FrameParameters& parameters,
                            const FrameItem& item) const override;
};

}  // namespace core::scenegraph::drivers
