#pragma once

#include <Eigen/Core>

#include "core/scenegraph/modifiers/SimpleModifier.h"

namespace core::scenegraph::modifiers {

/// Maps the texture coordinates of the camera background. The engine itself makes none.
class TextureMatrixModifier : public ModifierBase, public LastElementCollapsor {
 public:
  using Value = Eigen::Matrix4f;
  static constexpr ModifierTag kTag = modifierTag("tmtx");

  ModifierTag type() const final { return kTag; }
  virtual Value value() const = 0;
};

}  // namespace core::scenegraph::modifiers
