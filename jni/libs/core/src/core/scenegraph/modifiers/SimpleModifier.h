/*
 * Supplies the parts of modifiers that carry one value: an atomic holder, filters that a value
 * passes before it is stored, and rules that reduce several modifiers of a kind to one. Filter and
 * rule are template parameters, and the holder inherits the rule.
 */
#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "core/scenegraph/ModifierBase.h"

namespace core::scenegraph::modifiers {

struct AssignValueSetter {
  template <typename T>
  static T filter(T value) {
    return value;
  }
};

/// NaN becomes 0.
struct ClampToZeroToOneValueSetter {
  static float filter(float value) { return value > 0 ? std::min(value, 1.0f) : 0.0f; }
};

/// The nearest modifier wins.
struct LastElementCollapsor {
  template <typename Kind>
  static Kind* collapse(const std::vector<Kind*>& modifiers) {
    // The list must not be empty. The result is one of its own elements, not a new object.
    return modifiers.back();
  }
};

/// A new modifier holds the product of all.
struct MultiplyCollapsor {
  template <typename Kind>
  static std::shared_ptr<Kind> collapse(const std::vector<Kind*>& modifiers) {
    // Opacities of 0.5 and 0.4 give 0.2. The constructor of the new modifier filters the product
    // again.
    typename Kind::Value product = 1;
    for (const Kind* modifier : modifiers) product *= modifier->value();
    return std::make_shared<Kind>(product);
  }
};

/// A modifier that carries one value.
template <typename T, ModifierTag Tag, typename ValueSetter = AssignValueSetter,
          typename Collapsor = LastElementCollapsor>
class SimpleModifier : public ModifierBase, public Collapsor {
 public:
  using Value = T;
  static constexpr ModifierTag kTag = Tag;

  ModifierTag type() const override { return kTag; }

  T value() const { return value_; }
  // Filtered before the atomic store, so readers on other threads never see a raw value.
  void setValue(T value) { value_ = ValueSetter::filter(value); }

 protected:
  explicit SimpleModifier(T value, Reach reach = Reach::Subtree)
      : ModifierBase(reach), value_(ValueSetter::filter(value)) {}

 private:
  std::atomic<T> value_;
};

}  // namespace core::scenegraph::modifiers
