#include "WallClockSetBack.h"

namespace {

// Else the cases that set the wall clock back would pass for want of a jump. Half the set-back on
// either side tells a jump from none, however long the machine takes between the two reads.
TEST_F(WallClockJumpTest, TheWallClockOfTheWholeProcessIsSetBack) {
  constexpr auto kMargin = kWallClockSetBack / 2;
  const auto before = std::chrono::system_clock::now();
  setWallClockBack(kWallClockSetBack);
  const auto after = std::chrono::system_clock::now();
  const auto moved = std::chrono::duration_cast<std::chrono::seconds>(after - before);
  EXPECT_LT(moved.count(), (kMargin - kWallClockSetBack).count());
  EXPECT_GT(moved.count(), (-kMargin - kWallClockSetBack).count());
}

}  // namespace
