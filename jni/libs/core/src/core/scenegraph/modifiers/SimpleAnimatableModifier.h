#pragma once

#include "core/animation/AnimatableValue.h"

namespace core::scenegraph::modifiers {

/// A modifier of a float kind whose value follows an animation.
template <typename Kind>
class SimpleAnimatableModifier : public Kind {
 public:
  SimpleAnimatableModifier(animation::Timeline& timeline, float initial)
      : Kind(initial),
        animatedValue_(timeline, initial, [this](float value) { this->setValue(value); }) {}

  animation::AnimatableValue<float>& animatedValue() { return animatedValue_; }

 private:
  animation::AnimatableValue<float> animatedValue_;
};

}  // namespace core::scenegraph::modifiers
