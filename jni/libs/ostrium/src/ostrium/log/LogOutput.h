#pragma once

#include <functional>

#include "ostrium/log/Log.h"

// Which messages within the global level are written, and where to.

namespace zembrit {

/// The system log's tag for messages that have none.
inline constexpr char kDefaultLogTag[] = "Ostrium";

struct LogTagSetting {
  bool enabled = true;
  LogLevel level = LogLevel::Trace;  ///< The most detailed level that the tag may write.
};

void setTagSetting(const char* tag, const LogTagSetting& setting);
/// Null when the tag has none. Valid until the tag's setting is removed.
const LogTagSetting* getTagSetting(const char* tag);
void removeTagSetting(const char* tag);

/// While the filter holds any tag, only messages with one of its tags are written.
void addTagFilter(const char* tag);
void removeTagFilter(const char* tag);
void clearTagFilter();

/// The tag is null for an untagged message. A sink runs under a lock: it must neither log nor add
/// or clear sinks.
using LogSink = std::function<void(LogLevel level, const char* tag, const char* message)>;

/// An empty sink is ignored.
void addLogSink(LogSink sink);
void clearLogSinks();

/// On at load.
void setAndroidLogOutput(bool enabled);

/// Whether there is any output, and the tag's setting and the filter let the message pass.
bool isLogWanted(LogLevel level, const char* tag);

/// Writes to the system log, if that is on, and then to the sinks in their order.
void writeLog(LogLevel level, const char* tag, const char* message);

void writeAndroidLog(LogLevel level, const char* tag, const char* message);

}  // namespace zembrit
