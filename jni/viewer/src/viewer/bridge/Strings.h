#pragma once

#include <jni.h>

#include <string>
#include <string_view>

// Native strings are true UTF-8. JNI's own "UTF" calls are not used: they encode NUL and characters
// beyond U+FFFF differently, and a phone aborts when they are given anything else.

namespace util::jni {

/// Throws for null.
std::string toString(JNIEnv* env, jstring text);

jstring newString(JNIEnv* env, std::string_view text);

}  // namespace util::jni
