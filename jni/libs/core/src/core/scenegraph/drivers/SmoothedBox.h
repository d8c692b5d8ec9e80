#pragma once

#include <array>

#include "core/animation/AnimatableValue.h"
#include "core/scenegraph/AABB.h"

namespace core::scenegraph::drivers {

/// A box that follows a measured one: outwards at once, inwards after a second and over a second,
/// so that animated content does not make the view pump. It starts as the origin.
class SmoothedBox {
 public:
  explicit SmoothedBox(animation::Timeline& timeline);

  /// Takes effect as the timeline advances. An empty box is ignored.
  void steerTowards(const AABB& measured);

  AABB current() const;

 private:
  std::array<animation::AnimatableValue<float>, 3> min_, max_;
};

}  // namespace core::scenegraph::drivers
