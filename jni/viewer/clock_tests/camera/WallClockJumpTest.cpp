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
