#pragma once

#include <string>
#include <string_view>

// Between Java's UTF-16 and true UTF-8. What is ill-formed becomes U+FFFD.

namespace util::jni {

std::string toUtf8(std::u16string_view text);
std::u16string toUtf16(std::string_view text);

}  // namespace util::jni
