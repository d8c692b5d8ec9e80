/*
 * Hashes a text with SHA-1 and spells the five words of the digest as hexadecimal digits.
 */
#include "core/qrcode/QRCodeId.h"

#include <boost/uuid/detail/sha1.hpp>

namespace core::qrcode {

std::string digestToHex(const Sha1Digest& digest) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string hex;
  for (const std::uint32_t word : digest) {
    // Goes from the highest four bits to the lowest and keeps leading zeros: 0x1F becomes
    // "0000001f".
    for (int shift = 28; shift >= 0; shift -= 4) hex += kDigits[(word >> shift) & 0xF];
  }
  return hex;
}

std::string sha1Hex(const std::string& text) {
  boost::uuids::detail::sha1 sha1;
  sha1.process_bytes(text.data(), text.size());
  unsigned words[std::tuple_size_v<Sha1Digest>];
  sha1.get_digest(words);
  return digestToHex(std::to_array(words));
}

}  // namespace core::qrcode
