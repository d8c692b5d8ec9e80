#pragma once

#include <jni.h>

#include <string>
#include <type_traits>
#include <utility>

#include "ostrium/util/ScopeExit.h"

namespace util::jni {

/// Logs and clears a pending Java exception. Returns whether there was one.
bool clearJavaException(JNIEnv* env, const char* during) noexcept;

/// Turns a pending Java exception into a C++ one, so that no further JNI call is made over it.
void throwOnJavaException(JNIEnv* env, const char* during);

/// How the bridge fails: as `throwLoggedRuntimeError` does, but without the log line inside
/// `quietlyGuarded`.
[[noreturn]] void throwBridgeError(const std::string& message);

namespace detail {
void logCurrentException(const char* during) noexcept;

/// Keeps the bridge's own failures on this thread out of the log while it lives.
class QuietFailures {
 public:
  QuietFailures() noexcept;
  ~QuietFailures();
  QuietFailures(const QuietFailures&) = delete;
  QuietFailures& operator=(const QuietFailures&) = delete;

 private:
  bool outer_;
};
}  // namespace detail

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

/// `guarded` for an export that reports every failure by its result alone: neither the bridge's
/// checks nor the guard log. Failures of the code that it calls are logged where they arise.
template <typename Body>
auto quietlyGuarded(JNIEnv* env, Body&& body,
                    const char* exportName = __builtin_FUNCTION()) noexcept {
  const detail::QuietFailures quiet;
  return guarded(env, std::forward<Body>(body), exportName);
}

}  // namespace util::jni
