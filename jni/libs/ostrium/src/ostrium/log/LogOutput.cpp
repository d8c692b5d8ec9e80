/*
 * Decides which log messages pass and delivers them to the Android log and to registered sinks.
 * The state sits in one registry, created at first use, where tag rules, sinks and Android output
 * each have a mutex. Two atomic flags let a message be turned away without a lock when there is no
 * output. Checking and writing are separate calls, and writing does not repeat the tag rules.
 */
#include "ostrium/log/LogOutput.h"

#include <android/log.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace zembrit {
namespace {

struct Registry {
  std::mutex tagsMutex;
  // The transparent comparison lets find take a const char* without building a std::string.
  std::map<std::string, LogTagSetting, std::less<>> tagSettings;
  std::set<std::string, std::less<>> tagFilter;

  std::mutex sinksMutex;
  std::vector<LogSink> sinks;
  // Mirrors whether the sink list has entries, so that it can be tested without the mutex. It
  // changes only while sinksMutex is held, together with the list.
  std::atomic<bool> hasSinks = false;

  std::mutex androidMutex;
  std::atomic<bool> androidOutput = true;
};

// Never destroyed: Java threads may still be inside the library while the process exits.
Registry& registry() {
  static auto* const instance = new Registry;
  return *instance;
}

int androidPriority(LogLevel level) {
  switch (level) {
    case LogLevel::Off:
      return ANDROID_LOG_SILENT;
    case LogLevel::Critical:
    case LogLevel::Error:
      return ANDROID_LOG_ERROR;
    case LogLevel::Warning:
      return ANDROID_LOG_WARN;
    case LogLevel::Info:
      return ANDROID_LOG_INFO;
    case LogLevel::Debug:
      return ANDROID_LOG_DEBUG;
    case LogLevel::Verbose:
    case LogLevel::Trace:
      return ANDROID_LOG_VERBOSE;
  }
  // Reached when the level is a number that matches no enumerator.
  return ANDROID_LOG_DEFAULT;
}

bool passesTagRules(LogLevel level, const char* tag) {
  Registry& state = registry();
  const std::lock_guard lock(state.tagsMutex);
  // An untagged message can match no entry, so a filter with any tag in it keeps the message out.
  if (!tag) return state.tagFilter.empty();

  if (const auto found = state.tagSettings.find(tag); found != state.tagSettings.end()) {
    // Larger levels are more detailed: a tag limited to Warning (3) still writes Error (2) but not
    // Debug (5). Passing here is not enough, since the filter below must also agree.
    if (!found->second.enabled || found->second.level < level) return false;
  }
  return state.tagFilter.empty() || state.tagFilter.contains(tag);
}

}  // namespace

void setTagSetting(const char* tag, const LogTagSetting& setting) {
  const std::lock_guard lock(registry().tagsMutex);
  registry().tagSettings[tag] = setting;
}

const LogTagSetting* getTagSetting(const char* tag) {
  const std::lock_guard lock(registry().tagsMutex);
  const auto found = registry().tagSettings.find(tag);
  // The pointer leads into the map, whose nodes stay in place while other tags come and go. A
  // later setTagSetting for the same tag changes the value behind it.
  return found == registry().tagSettings.end() ? nullptr : &found->second;
}

void removeTagSetting(const char* tag) {
  const std::lock_guard lock(registry().tagsMutex);
  registry().tagSettings.erase(tag);
}

void addTagFilter(const char* tag) {
  const std::lock_guard lock(registry().tagsMutex);
  registry().tagFilter.insert(tag);
}

void removeTagFilter(const char* tag) {
  const std::lock_guard lock(registry().tagsMutex);
  registry().tagFilter.erase(tag);
}

void clearTagFilter() {
  const std::lock_guard lock(registry().tagsMutex);
  registry().tagFilter.clear();
}

void addLogSink(LogSink sink) {
  if (!sink) return;
  const std::lock_guard lock(registry().sinksMutex);
  registry().sinks.push_back(std::move(sink));
  registry().hasSinks = true;
}

void clearLogSinks() {
  const std::lock_guard lock(registry().sinksMutex);
  registry().sinks.clear();
  registry().hasSinks = false;
}

void setAndroidLogOutput(bool enabled) {
  registry().androidOutput = enabled;
}

bool isLogWanted(LogLevel level, const char* tag) {
  // The flags come first because they cost no lock, while the tag rules take tagsMutex.
  return (registry().androidOutput || registry().hasSinks) && passesTagRules(level, tag);
}

void writeLog(LogLevel level, const char* tag, const char* message) {
  if (registry().androidOutput) writeAndroidLog(level, tag, message);
  if (!registry().hasSinks) return;
  const std::lock_guard lock(registry().sinksMutex);
  // The lock is held through the calls, so messages from several threads reach the sinks one at a
  // time, and clearLogSinks waits for a running sink.
  for (const LogSink& sink : registry().sinks) sink(level, tag, message);
}

void writeAndroidLog(LogLevel level, const char* tag, const char* message) {
  const std::lock_guard lock(registry().androidMutex);
  __android_log_write(androidPriority(level), tag ? tag : kDefaultLogTag, message);
}

}  // namespace zembrit
