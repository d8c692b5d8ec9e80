#pragma once

#include <jni.h>

#include <type_traits>

#include "ostrium/util/ScopeExit.h"

namespace util::jni {

/// Logs and clears a pending Java exception. Returns whether there was one.
bool clearJavaException(JNIEnv* env, const char* during) noexcept;

/// Turns a pending Java exception into a C++ one, so that no further JNI call is made over it.
void throwOnJavaException(JNIEnv* env, const char* during);

namespace detail {
void logCurrentException(const char* during) noexcept;
}

/// The body of every export. A C++ exception is logged and becomes the empty result (null, false or
/// 0), and no Java exception is left pending.
template <typename Body>
auto guarded(JNIEnv* env, Body&& body, const char* exportName = __builtin_FUNCTION()) noexcept {
  const zembrit::util::ScopeExit leaveNothingPending([&] { clearJavaException(env, exportName); });
  try {
    return body();
  } catch (...) {
    detail::logCurrentException(exportName);
    return std::invoke_result_t<Body>();
  }
}

}  // namespace util::jni
