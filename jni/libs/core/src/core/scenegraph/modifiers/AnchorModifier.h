#pragma once

#include <atomic>

#include "core/scenegraph/modifiers/SimpleModifier.h"
#include "ostrium/thread/Locked.h"

namespace core::scenegraph::modifiers {

/// Describes the image target that content sits on.
class AnchorModifier : public ModifierBase, public LastElementCollapsor {
 public:
  struct Size {
    float width = 0;
    float height = 0;
  };

  static constexpr ModifierTag kTag = modifierTag("anch");
  ModifierTag type() const override { return kTag; }

  Size targetSize() const { return targetSize_.get(); }
  void setTargetSize(float width, float height) { targetSize_.set({width, height}); }

  /// Whether flat points of interest stand upright on the target.
  bool stickUpFlatThings() const { return stickUpFlatThings_; }
  void setStickUpFlatThings(bool stickUp) { stickUpFlatThings_ = stickUp; }

  /// Whether the apparent size of points of interest is kept within bounds.
  bool clampSizeOnScreen() const { return clampSizeOnScreen_; }
  void setClampSizeOnScreen(bool clamp) { clampSizeOnScreen_ = clamp; }

 private:
  zembrit::thread::Locked<Size> targetSize_;
  std::atomic<bool> stickUpFlatThings_{false};
  std::atomic<bool> clampSizeOnScreen_{false};
};

}  // namespace core::scenegraph::modifiers
