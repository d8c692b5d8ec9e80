#pragma once

#include "core/scenegraph/modifiers/SimpleModifier.h"

// The kinds of modifier that carry one value.

namespace core::scenegraph::modifiers {

/// Whether the node's own renderable counts when a subtree is measured.
class AABBFitModifier : public SimpleModifier<bool, modifierTag("aabf")> {
 public:
  explicit AABBFitModifier(bool fit) : SimpleModifier(fit, Reach::OwnNode) {}
};

class BrightnessModifier : public SimpleModifier<float, modifierTag("brgh"),
                                                 ClampToZeroToOneValueSetter, MultiplyCollapsor> {
 public:
  explicit BrightnessModifier(float brightness = 1) : SimpleModifier(brightness) {}
};

/// Quads of one group are drawn together, ordered by their own z offset.
class DepthGroupModifier : public SimpleModifier<int, modifierTag("dpgr")> {
 public:
  explicit DepthGroupModifier(int group) : SimpleModifier(group) {}
};

/// Whether quads write depth, whatever their transparency.
class DepthMaskModifier : public SimpleModifier<bool, modifierTag("dmsk")> {
 public:
  explicit DepthMaskModifier(bool mask) : SimpleModifier(mask) {}
};

class FocusableModifier : public SimpleModifier<bool, modifierTag("focu")> {
 public:
  explicit FocusableModifier(bool focusable = true) : SimpleModifier(focusable) {}
};

class OpacityModifier : public SimpleModifier<float, modifierTag("opct"),
                                              ClampToZeroToOneValueSetter, MultiplyCollapsor> {
 public:
  explicit OpacityModifier(float opacity = 1) : SimpleModifier(opacity) {}
};

class PickableModifier : public SimpleModifier<bool, modifierTag("pick")> {
 public:
  explicit PickableModifier(bool pickable = true) : SimpleModifier(pickable) {}
};

/// Whether a point of interest turns to the camera.
class RelativeRotationModifier : public SimpleModifier<bool, modifierTag("relr")> {
 public:
  explicit RelativeRotationModifier(bool relative = false) : SimpleModifier(relative) {}
};

/// Replaces the rendering::RenderPass that the material would choose; any value is allowed.
class RenderPassModifier : public SimpleModifier<int, modifierTag("rpss")> {
 public:
  explicit RenderPassModifier(int pass) : SimpleModifier(pass) {}
};

/// The scale of a point of interest.
class SizeModifier : public SimpleModifier<float, modifierTag("size")> {
 public:
  explicit SizeModifier(float size = 1) : SimpleModifier(size, Reach::OwnNode) {}
};

}  // namespace core::scenegraph::modifiers
