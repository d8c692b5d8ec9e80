#pragma once

#include "core/scenegraph/DriverBase.h"

namespace core::scenegraph::drivers {

/// Places a point of interest: translation, turn to the camera, rotation, SizeModifier and scale,
/// and then what the AnchorModifier asks for.
class LegacyPOIDriverBase : public DriverBase {
 public:
  enum class ResourceType : int {
    /// Always faces the camera; may stand up, and be kept from looking too small or too large.
    Billboard,
    /// May stand up, and be kept from looking too small.
    Flat,
    /// Ignores the anchor.
    Solid,
  };

  Eigen::Matrix4f transform(const FrameParameters& parameters,
                            const FrameItem& item) const override;

  virtual ResourceType resourceType() const = 0;
  virtual Eigen::Matrix4f translation(const FrameParameters&, const FrameItem&) const = 0;
  virtual Eigen::Matrix4f rotation(const FrameParameters&, const FrameItem&) const = 0;
  virtual Eigen::Matrix4f scale(const FrameParameters&, const FrameItem&) const = 0;
};

}  // namespace core::scenegraph::drivers
