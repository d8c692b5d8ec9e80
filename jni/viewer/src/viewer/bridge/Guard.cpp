/*
 * Turns failures on either side of JNI into log lines and C++ exceptions. A pending Java exception
 * is cleared before anything is thrown for it, and a flag held per thread decides whether these
 * functions log.
 */
#include "viewer/bridge/Guard.h"

#include <exception>
#include <stdexcept>

#include "ostrium/log/Failure.h"
#include "ostrium/log/Log.h"

namespace util::jni {
namespace {

thread_local bool quiet = false;

void logFailure(const char* during, const char* what) noexcept {
  if (quiet) return;
  try {
    zembrit::LogMessage(zembrit::LogLevel::Error) << during << ": " << what;
  } catch (const std::bad_alloc&) {
    // The failure may well have been a lack of memory.
  }
}

}  // namespace

bool clearJavaException(JNIEnv* env, const char* during) noexcept {
  if (!env->ExceptionCheck()) return false;
  // Has to precede the clearing, since it prints the exception that is still pending.
  if (!quiet && zembrit::getLogLevel() >= zembrit::LogLevel::Error) env->ExceptionDescribe();
  env->ExceptionClear();
  logFailure(during, "Java threw an exception");
  return true;
}

void throwOnJavaException(JNIEnv* env, const char* during) {
  if (clearJavaException(env, during)) throwBridgeError(std::string(during) + " failed");
}

void throwBridgeError(const std::string& message) {
  if (quiet) throw std::runtime_error(message);
  throwLoggedRuntimeError(message);
}

// Keeps the earlier value, so that the end of a nested scope leaves the thread quiet until the
// outer one ends.
detail::QuietFailures::QuietFailures() noexcept : outer_(quiet) {
  quiet = true;
}

detail::QuietFailures::~QuietFailures() {
  quiet = outer_;
}

void detail::logCurrentException(const char* during) noexcept {
  try {
    // Rethrows the exception being handled to learn its type, so this may only be called from
    // within a catch block; elsewhere it would terminate the process.
    throw;
  } catch (const std::exception& failure) {
    logFailure(during, failure.what());
  } catch (...) {
    logFailure(during, "unknown exception");
  }
}

}  // namespace util::jni
