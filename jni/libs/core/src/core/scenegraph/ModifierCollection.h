#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "core/scenegraph/ModifierBase.h"

namespace core::scenegraph {

/// Modifiers in the order in which they were added; one may occur twice. Has no lock.
///
/// One flat list serves all kinds: a node has few modifiers, and a recycled frame item is refilled
/// without allocating.
template <typename Element>
class ModifierCollection {
 public:
  ModifierCollection() = default;
  ModifierCollection(std::initializer_list<Element> modifiers) {
    for (const Element& modifier : modifiers) add(modifier);
  }

  /// The modifier must not be empty.
  void add(const Element& modifier) { entries_.push_back({modifier->type(), modifier}); }

  void appendEnabled(const ModifierCollection& source) {
    for (const Entry& entry : source.entries_) {
      if (entry.modifier->isEnabled()) entries_.push_back(entry);
    }
  }

  /// Does not look at the enabled flags.
  void appendPropagating(const ModifierCollection& source, bool onlyPropagating) {
    entries_.reserve(entries_.size() + source.entries_.size());
    for (const Entry& entry : source.entries_) {
      if (!onlyPropagating || entry.modifier->propagates()) entries_.push_back(entry);
    }
  }

  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }

  /// The modifiers of one kind, in order. They live at least as long as this collection holds them.
  template <typename Kind>
  std::vector<Kind*> ofKind() const {
    std::vector<Kind*> modifiers;
    for (const Entry& entry : entries_) {
      if (entry.tag == Kind::kTag) modifiers.push_back(static_cast<Kind*>(&*entry.modifier));
    }
    return modifiers;
  }

  /// The one modifier that stands for all of its kind; an empty pointer when there are none.
  template <typename Kind>
  auto collapsedModifier() const {
    const std::vector<Kind*> modifiers = ofKind<Kind>();
    return modifiers.empty() ? nullptr : Kind::collapse(modifiers);
  }

  /// The value of `collapsedModifier`: collapsedValue<OpacityModifier>().value_or(1).
  template <typename Kind>
  std::optional<typename Kind::Value> collapsedValue() const {
    if (const auto modifier = collapsedModifier<Kind>()) return modifier->value();
    return std::nullopt;
  }

 private:
  struct Entry {
    ModifierTag tag;
    Element modifier;
  };

  std::vector<Entry> entries_;
};

using Modifiers = ModifierCollection<std::shared_ptr<ModifierBase>>;

}  // namespace core::scenegraph
