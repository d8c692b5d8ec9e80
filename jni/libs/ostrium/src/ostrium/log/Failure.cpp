/*
 * Records a failure directly in the Android log, past the logger's level and tag rules, and then
 * throws it as std::runtime_error.
 */
#include "ostrium/log/Failure.h"

#include <android/log.h>

#include <stdexcept>

#include "ostrium/log/LogOutput.h"

void throwLoggedRuntimeError(const std::string& message) {
  // Passing the text as an argument keeps a percent sign in it from being read as a format.
  __android_log_print(ANDROID_LOG_ERROR, "OSTRIUM_THROW", "%s", message.c_str());
  throw std::runtime_error(message);
}

void zembrit::detail::failForcedAssert(const char* file, int line) {
  __android_log_print(ANDROID_LOG_ERROR, kDefaultLogTag, "OSTRIUM_FORCED_ASSERT in %s, line %d\n",
                      file, line);
  throw std::runtime_error("OSTRIUM_FORCED_ASSERT");
}
