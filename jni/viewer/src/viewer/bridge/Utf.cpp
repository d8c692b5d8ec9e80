/*
 * Both directions share one template, which decodes a code point at a time and encodes it anew.
 */
#include "viewer/bridge/Utf.h"

#include <boost/locale/utf.hpp>

#include <iterator>

namespace util::jni {
namespace {

namespace utf = boost::locale::utf;

constexpr utf::code_point kReplacementCharacter = 0xFFFD;

template <typename To, typename From>
std::basic_string<To> transcode(std::basic_string_view<From> text) {
  std::basic_string<To> result;
  // Only a first estimate: three euro signs are 3 units in UTF-16 but 9 bytes in UTF-8, and the
  // string then grows.
  result.reserve(text.size());
  for (auto position = text.begin(); position != text.end();) {
    const auto start = position;
    utf::code_point character = utf::utf_traits<From>::decode(position, text.end());
    if (character == utf::illegal || character == utf::incomplete) {
      character = kReplacementCharacter;
      // Decoding may have read past the bad unit. The bytes E2 41 thus give U+FFFD and then the
      // letter A.
      position = start + 1;  // What follows the bad unit may be sound.
    }
    utf::utf_traits<To>::encode(character, std::back_inserter(result));
  }
  return result;
}

}  // namespace

std::string toUtf8(std::u16string_view text) {
  return transcode<char>(text);
}

std::u16string toUtf16(std::string_view text) {
  return transcode<char16_t>(text);
}

}  // namespace util::jni
