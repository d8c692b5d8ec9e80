/*
 * Packs what a draw is ordered by into unsigned integers that compare entry by entry, scaling
 * depth and colour to fit.
 */
#include "core/scenegraph/SortKey.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace core::rendering {
namespace {

std::uint32_t toByte(float component) {
  // NaN fails the comparison and gives 0; 0.5 gives 127, as the fraction is cut off.
  return component > 0 ? static_cast<std::uint32_t>(std::min(component, 1.0f) * 255) : 0;
}

}  // namespace

void SortKey::setDepth(float depth) {
  constexpr double kLargest = std::numeric_limits<std::uint32_t>::max();
  // In double, since float cannot hold the largest value exactly: 0.5 becomes 2147483648, and 1 is
  // clamped to 4294967295.
  const double scaled = std::isnan(depth) ? kLargest : depth * (kLargest + 1);
  set(kDepth, static_cast<std::uint32_t>(std::clamp(scaled, 0.0, kLargest)));
}

void SortKey::setColor(const util::Color& color) {
  const auto [red, green, blue, alpha] = color;
  set(kColor, toByte(alpha) << 24 | toByte(red) << 16 | toByte(green) << 8 | toByte(blue));
}

void SortKey::set(unsigned index, std::uint32_t value) {
  if (index < kCount) {
    standard_[index] = value;
    return;
  }
  // Setting index 7 first makes three further entries, with 5 and 6 left at 0.
  if (index - kCount >= further_.size()) further_.resize(index - kCount + 1);
  further_[index - kCount] = value;
}

std::uint32_t SortKey::at(unsigned index) const {
  return index < kCount ? standard_[index] : further_.at(index - kCount);
}

}  // namespace core::rendering
