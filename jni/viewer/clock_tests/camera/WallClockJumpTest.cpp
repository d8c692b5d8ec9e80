#include <dlfcn.h>
#include <gmock/gmock.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "viewer/camera/CameraRenderManager.h"

// This program stands in for the C library's clock_gettime, so that the wall clock seen by the
// whole process, the standard library's system_clock too, can be set back as a phone's is by
// network time or by its user. Every other clock reads as it is.
namespace {

using namespace std::chrono_literals;

/// How far the wall clock is set back, in nanoseconds.
std::atomic<std::int64_t> wallClockSetBackNs{0};

using ClockGettime = int (*)(clockid_t, timespec*);

ClockGettime realClockGettime() {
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

namespace camera {
namespace {

constexpr auto kSetBack = std::chrono::hours(1);

class WallClockJumpTest : public testing::Test {
 protected:
  ~WallClockJumpTest() override { wallClockSetBackNs = 0; }

  static void setWallClockBack(std::chrono::nanoseconds by) { wallClockSetBackNs += by.count(); }
};

// Else the cases below would pass for want of a jump.
TEST_F(WallClockJumpTest, TheWallClockOfTheWholeProcessIsSetBack) {
  const auto before = std::chrono::system_clock::now();
  setWallClockBack(kSetBack);
  const auto after = std::chrono::system_clock::now();
  EXPECT_LT(after, before - kSetBack + 1s);
  EXPECT_GT(after, before - kSetBack - 1s);
}

TEST_F(WallClockJumpTest, TheCameraClockRisesAcrossAWallClockSetBack) {
  const CameraRenderManager manager;
  std::this_thread::sleep_for(2ms);
  const std::int64_t before = manager.currentTimestamp();
  setWallClockBack(kSetBack);
  std::this_thread::sleep_for(2ms);
  const std::int64_t after = manager.currentTimestamp();
  EXPECT_GE(after - before, 2'000);
  EXPECT_LT(after - before, std::chrono::microseconds(1s).count());
}

TEST(CameraClockTest, CountsMicrosecondsFromConstruction) {
  using Clock = std::chrono::steady_clock;
  const auto before = Clock::now();
  const CameraRenderManager manager;
  std::this_thread::sleep_for(2ms);
  const std::chrono::microseconds timestamp(manager.currentTimestamp());
  EXPECT_GE(timestamp.count(), 2'000);
  EXPECT_LE(timestamp, Clock::now() - before);
}

// Asked at once, a manager's clock would still read 0, which stands for "no frame".
TEST(CameraClockTest, TheFirstTimestampIsNot0) {
  constexpr int kManagers = 100;
  for (int i = 0; i < kManagers; ++i) {
    const CameraRenderManager manager;
    ASSERT_GE(manager.currentTimestamp(), 1) << "manager " << i;
  }
}

}  // namespace
}  // namespace camera
