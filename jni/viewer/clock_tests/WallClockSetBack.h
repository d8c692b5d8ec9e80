#pragma once

#include <gtest/gtest.h>

#include <chrono>

// This program stands in for the C library's clock_gettime, so that the wall clock seen by the
// whole process, the standard library's system_clock too, can be set back as a phone's is by
// network time or by its user. Every other clock reads as it is.

/// How far the cases set the wall clock back: far more than any case takes, however loaded the
/// machine, so that a clock that follows the wall clock cannot pass for one that does not.
constexpr std::chrono::seconds kWallClockSetBack = std::chrono::hours(1);

/// Puts the wall clock right again after each case.
class WallClockJumpTest : public testing::Test {
 protected:
  ~WallClockJumpTest() override;

  static void setWallClockBack(std::chrono::nanoseconds by);
};
