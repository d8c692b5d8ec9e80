/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions, for valid and for broken
 * text.
 */
#include <gtest/gtest.h>

#include "viewer/bridge/Utf.h"

namespace util::jni {
namespace {

using namespace std::string_literals;

TEST(Utf, NulAndCharactersBeyondTheBasicPlaneAreTrueUtf8) {
  // The s suffix keeps the length, so the text does not end at the NUL.
  const std::string utf8 = "a\0\xC3\xA9\xF0\x9F\x98\x80"s;
  const std::u16string utf16{u'a', 0, 0xE9, 0xD83D, 0xDE00};
  EXPECT_EQ(toUtf16(utf8), utf16);
  EXPECT_EQ(toUtf8(utf16), utf8);
}

TEST(Utf, IllFormedUnitsAreReplacedOneByOne) {
  // Five bad bytes give five replacement characters, and the x between them survives.
  EXPECT_EQ(toUtf16("\xE9x\xC0\x80\xF0\x9F"), u"\uFFFDx\uFFFD\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(toUtf8(std::u16string{0xD83D, u'x', 0xDE00}), "\xEF\xBF\xBDx\xEF\xBF\xBD");
}

}  // namespace
}  // namespace util::jni
