/*
 * Forwards clock_gettime to the C library and takes an offset shared by the whole process off the
 * wall clock's readings. The fixture raises that offset, and its destructor zeroes it for the next
 * case.
 */
#include "WallClockSetBack.h"

#include <dlfcn.h>
#include <time.h>

#include <atomic>
#include <cstdint>

namespace {

/// How far the wall clock is set back, in nanoseconds.
std::atomic<std::int64_t> wallClockSetBackNs{0};

using ClockGettime = int (*)(clockid_t, timespec*);

ClockGettime realClockGettime() {
  // RTLD_NEXT looks past the definition below, which would otherwise end up calling itself.
  static const auto real = reinterpret_cast<ClockGettime>(dlsym(RTLD_NEXT, "clock_gettime"));
  return real;
}

bool isWallClock(clockid_t clock) {
  return clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE;
}

}  // namespace

extern "C" int clock_gettime(clockid_t clock, timespec* time) {
  const int result = realClockGettime()(clock, time);
  if (result != 0 || !isWallClock(clock)) return result;
  constexpr std::int64_t kNsPerSecond = 1'000'000'000;
  const std::int64_t ns = time->tv_sec * kNsPerSecond + time->tv_nsec - wallClockSetBackNs.load();
  time->tv_sec = static_cast<time_t>(ns / kNsPerSecond);
  time->tv_nsec = static_cast<long>(ns % kNsPerSecond);
  return result;
}

WallClockJumpTest::~WallClockJumpTest() {
  wallClockSetBackNs = 0;
}

void WallClockJumpTest::setWallClockBack(std::chrono::nanoseconds by) {
  // Calls add up: two of an hour set the clock back by two hours.
  wallClockSetBackNs += by.count();
}
