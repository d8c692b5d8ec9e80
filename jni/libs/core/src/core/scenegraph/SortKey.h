#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <vector>

#include "core/util/Colors.h"

namespace core::rendering {

/// The order of drawing within one queue. A RenderPassModifier may name values in between.
enum class RenderPass : std::uint32_t {
  CameraBackground = 100,
  DepthOnly = 200,
  Opaque = 300,
  Transparent = 400,
};

/// Orders draws, lowest first: by render pass, then depth group, depth, shader program and colour.
/// An entry that is not set is 0.
class SortKey {
 public:
  void setRenderPass(std::uint32_t pass) { set(kRenderPass, pass); }
  void setRenderPass(RenderPass pass) { setRenderPass(static_cast<std::uint32_t>(pass)); }
  void setDepthGroup(std::uint32_t group) { set(kDepthGroup, group); }
  /// Clamped to [0, 1]; NaN counts as 1.
  void setDepth(float depth);
  /// Any number that tells programs apart.
  void setShaderProgram(std::uint32_t serial) { set(kShaderProgram, serial); }
  /// Each component is clamped to [0, 1]; NaN counts as 0.
  void setColor(const util::Color& color);

  /// An index beyond the five standard entries lengthens the key.
  void set(unsigned index, std::uint32_t value);
  /// Throws std::out_of_range beyond the end.
  std::uint32_t at(unsigned index) const;

  bool operator==(const SortKey&) const = default;
  // NOLINTNEXTLINE(modernize-use-nullptr): it sees the 0 that the compiler compares with.
  std::strong_ordering operator<=>(const SortKey&) const = default;

 private:
  enum Index : unsigned { kRenderPass, kDepthGroup, kDepth, kShaderProgram, kColor, kCount };

  // Apart, so that a standard key allocates nothing.
  std::array<std::uint32_t, kCount> standard_{};
  std::vector<std::uint32_t> further_;
};

}  // namespace core::rendering
