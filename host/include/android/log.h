#pragma once

// The part of a phone's system log that the engine calls.

enum {
  ANDROID_LOG_DEFAULT = 1,
  ANDROID_LOG_VERBOSE = 2,
  ANDROID_LOG_DEBUG = 3,
  ANDROID_LOG_INFO = 4,
  ANDROID_LOG_WARN = 5,
  ANDROID_LOG_ERROR = 6,
  ANDROID_LOG_SILENT = 8,
};

extern "C" {

int __android_log_write(int priority, const char* tag, const char* text);

[[gnu::format(printf, 3, 4)]] int __android_log_print(int priority, const char* tag,
                                                      const char* format, ...);
}
