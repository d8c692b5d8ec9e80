#include <gmock/gmock.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "WallClockSetBack.h"
#include "viewer/camera/CameraRenderManager.h"

namespace camera {
namespace {

using namespace std::chrono_literals;

TEST_F(WallClockJumpTest, TheCameraClockRisesAcrossAWallClockSetBack) {
  const CameraRenderManager manager;
  std::this_thread::sleep_for(2ms);
  const std::int64_t before = manager.currentTimestamp();
  setWallClockBack(kWallClockSetBack);
  std::this_thread::sleep_for(2ms);
  const std::int64_t after = manager.currentTimestamp();
  EXPECT_GE(after - before, 2'000);
  // It moves on by the time slept, and by nothing near the set-back either way.
  EXPECT_LT(after - before, std::chrono::microseconds(kWallClockSetBack / 2).count());
}

// A tracker that an app keeps across sessions files its results by the timestamps of every manager.
TEST(CameraClockTest, CountsOnFromOneManagerToTheNext) {
  using Clock = std::chrono::steady_clock;
  std::int64_t last = 0;
  Clock::time_point beforeLast;
  {
    const CameraRenderManager first;
    std::this_thread::sleep_for(2ms);
    beforeLast = Clock::now();
    last = first.currentTimestamp();
  }
  std::this_thread::sleep_for(2ms);
  const CameraRenderManager next;
  const std::int64_t timestamp = next.currentTimestamp();
  const auto afterNext = Clock::now();
  EXPECT_GE(timestamp - last, 2'000);
  // Each reading is cut to whole microseconds.
  EXPECT_LE(std::chrono::microseconds(timestamp - last), afterNext - beforeLast + 1us);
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
