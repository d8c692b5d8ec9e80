#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace zembrit::util {

/// The largest buffer that the engine handles, so that an offset into one always fits an int and a
/// file behaves alike on 32-bit and 64-bit phones.
inline constexpr std::size_t kMaxBufferBytes = INT32_MAX;

/// The product of sizes that come from outside. Empty when a factor is negative, or when a factor
/// or a partial product exceeds kMaxBufferBytes.
template <std::integral... Factors>
constexpr std::optional<std::size_t> checkedSize(Factors... factors) {
  std::uint64_t product = 1;
  const auto multiply = [&product](auto factor) {
    if (std::cmp_less(factor, 0) || std::cmp_greater(factor, kMaxBufferBytes)) return false;
    product *= static_cast<std::uint64_t>(factor);
    return product <= kMaxBufferBytes;
  };
  if (!(multiply(factors) && ...)) return std::nullopt;
  return static_cast<std::size_t>(product);
}

}  // namespace zembrit::util
