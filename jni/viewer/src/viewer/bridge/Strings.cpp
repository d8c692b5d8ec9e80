/*
 * Converts between Java strings and native UTF-8 by way of UTF-16 units, which both JNI calls here
 * copy unchanged.
 */
#include "viewer/bridge/Strings.h"

#include "viewer/bridge/Guard.h"
#include "viewer/bridge/Utf.h"

namespace util::jni {

std::string toString(JNIEnv* env, jstring text) {
  if (!text) throwBridgeError("util::jni::toString(): the string is null");
  const jsize length = env->GetStringLength(text);
  // The length counts UTF-16 units, not characters: one character beyond U+FFFF takes two. An
  // empty string gives a region of length 0.
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  throwOnJavaException(env, "util::jni::toString()");
  return toUtf8(units);
}

jstring newString(JNIEnv* env, std::string_view text) {
  const std::u16string units = toUtf16(text);
  const jstring string = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                        static_cast<jsize>(units.size()));
  throwOnJavaException(env, "util::jni::newString()");
  return string;
}

}  // namespace util::jni
