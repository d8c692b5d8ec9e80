/*
 * Writes log lines to stderr and keeps the newest in a bounded history shared by all threads under
 * one mutex. Formatted messages are expanded first and then take the same path as plain ones, and
 * takeLogLines empties the history.
 */
#include <android/log.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string_view>

#include "host/LogHistory.h"

namespace {

constexpr std::size_t kHistoryLines = 1000;
// Includes the closing null, so a formatted message is cut after 1023 bytes.
constexpr std::size_t kMaxFormattedBytes = 1024;

struct History {
  std::mutex mutex;
  std::deque<std::string> lines;
};

// Never destroyed: threads may still log while the process exits.
History& history() {
  static auto* const instance = new History;
  return *instance;
}

char priorityLetter(int priority) {
  // The priority is the index: 6 gives E. A negative one turns into a huge unsigned index and so
  // gets a question mark, like one past the end.
  constexpr std::string_view kLetters = "??VDIWEFS";
  const auto index = static_cast<std::size_t>(priority);
  return index < kLetters.size() ? kLetters[index] : '?';
}

}  // namespace

int __android_log_write(int priority, const char* tag, const char* text) {
  std::string line = std::string{priorityLetter(priority), '/'} + tag + ": " + text;
  std::fprintf(stderr, "%s%s", line.c_str(), line.ends_with('\n') ? "" : "\n");

  auto& [mutex, lines] = history();
  const std::lock_guard lock(mutex);
  // Dropping the oldest line before adding keeps the history at 1000 lines at most.
  if (lines.size() == kHistoryLines) lines.pop_front();
  lines.push_back(std::move(line));
  return 1;
}

int __android_log_print(int priority, const char* tag, const char* format, ...) {
  std::array<char, kMaxFormattedBytes> text{};
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text.data(), text.size(), format, arguments);
  va_end(arguments);
  return __android_log_write(priority, tag, text.data());
}

std::vector<std::string> host::takeLogLines() {
  auto& [mutex, lines] = history();
  // Copying and clearing under one lock means that a line logged meanwhile is neither lost nor
  // taken twice.
  const std::lock_guard lock(mutex);
  std::vector<std::string> taken(lines.begin(), lines.end());
  lines.clear();
  return taken;
}
