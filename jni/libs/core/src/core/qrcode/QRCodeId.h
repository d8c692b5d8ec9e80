#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A code is tracked like a picture target, under an id that follows from its text alone.

namespace core::qrcode {

inline constexpr std::string_view idPrefix = "qrcode:";

using Sha1Digest = std::array<std::uint32_t, 5>;

/// 40 lower-case digits.
std::string digestToHex(const Sha1Digest& digest);
std::string sha1Hex(const std::string& text);

inline std::string idOfText(const std::string& text) {
  return std::string(idPrefix) + sha1Hex(text);
}

}  // namespace core::qrcode
