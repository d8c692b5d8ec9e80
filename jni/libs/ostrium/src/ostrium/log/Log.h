#pragma once

#include <atomic>
#include <memory>
#include <sstream>

namespace zembrit {

/// The engine reports failures that it survives as Error, events as Debug, frames as Verbose.
enum class LogLevel : int { Off, Critical, Error, Warning, Info, Debug, Verbose, Trace };

namespace detail {
inline std::atomic<LogLevel> globalLogLevel{LogLevel::Off};
}

inline LogLevel getLogLevel() {
  return detail::globalLogLevel.load(std::memory_order_relaxed);
}

/// Any value is accepted; 0, as at load, and negative ones silence the logger.
inline void setLogLevel(int level) {
  detail::globalLogLevel = static_cast<LogLevel>(level);
}

/// One line of the log, written when the object dies:
///
///     LogMessage(LogLevel::Error, "Tag") << "could not open " << path;
///
/// Above the global level it allocates and formats nothing.
class LogMessage {
 public:
  /// The tag is not copied and must outlive the message.
  explicit LogMessage(LogLevel level, const char* tag = nullptr) : level_(level), tag_(tag) {
    discard();
  }
  explicit LogMessage(const char* tag) : LogMessage(LogLevel::Info, tag) {}
  ~LogMessage() {
    if (stream_) dispatch();
  }
  LogMessage(const LogMessage&) = delete;
  LogMessage& operator=(const LogMessage&) = delete;

  template <typename T>
  LogMessage& operator<<(const T& value) {
    if (stream_ && admitted()) *stream_ << value;
    return *this;
  }

  /// Writes the text so far and starts anew.
  void flush() {
    dispatch();
    discard();
  }

  /// Drops the text so far.
  void discard() {
    if (admitted()) stream_ = std::make_unique<std::ostringstream>();
  }

 private:
  bool admitted() const { return level_ > LogLevel::Off && level_ <= getLogLevel(); }
  void dispatch() const noexcept;

  LogLevel level_;
  const char* tag_;
  std::unique_ptr<std::ostringstream> stream_;
};

}  // namespace zembrit
