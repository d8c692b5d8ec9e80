#pragma once

#include <string>

/// The way to fail: writes the message to the system log, whatever the log level, and throws it as
/// std::runtime_error. A message begins with the operation that failed.
[[noreturn]] void throwLoggedRuntimeError(const std::string& message);

namespace zembrit::detail {
[[noreturn]] void failForcedAssert(const char* file, int line);
}

/// A consistency check that is active in every build. It logs its place and throws.
#define OSTRIUM_FORCED_ASSERT(condition) \
  ((condition) ? void() : ::zembrit::detail::failForcedAssert(__FILE__, __LINE__))
