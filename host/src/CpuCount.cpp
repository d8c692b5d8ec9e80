/*
 * Reports at least 1, because hardware_concurrency may return 0.
 */
#include <cpu-features.h>

#include <algorithm>
#include <thread>

int android_getCpuCount() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}
