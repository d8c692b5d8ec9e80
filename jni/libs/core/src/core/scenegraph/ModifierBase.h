#pragma once

#include <atomic>
#include <cstdint>

namespace core::scenegraph {

/// Names a kind of modifier: four characters, the first in the most significant byte.
using ModifierTag = std::uint32_t;

constexpr ModifierTag modifierTag(const char (&name)[5]) {
  ModifierTag tag = 0;
  for (int i = 0; i < 4; ++i) tag = tag << 8 | static_cast<unsigned char>(name[i]);
  return tag;
}

/// A property of a node that changes how it is drawn, picked or placed. Each kind has a `kTag`,
/// which no other class returns from `type`. Modifiers may be changed on any thread.
class ModifierBase {
 public:
  virtual ~ModifierBase() = default;

  virtual ModifierTag type() const = 0;

  /// A disabled modifier is in force nowhere.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  /// Whether it is in force for the descendants of its node too.
  bool propagates() const { return propagate_; }

 protected:
  enum class Reach { OwnNode, Subtree };
  explicit ModifierBase(Reach reach = Reach::Subtree) : propagate_(reach == Reach::Subtree) {}

 private:
  std::atomic<bool> enabled_{true};
  const bool propagate_;
};

}  // namespace core::scenegraph
