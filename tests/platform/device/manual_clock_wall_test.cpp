#include <gtest/gtest.h>

#include "platform/device/Clock.h"

namespace {

// An hour of 24 fps frames on an epoch-sized wall clock: the fractional
// periods must not round away at 1e12 ms.
TEST(ManualClock, WallClockKeepsAnHourOfFractionalFramesExact) {
  rt::ManualClock c(1.7e12, 0);
  for (int i = 0; i < 24 * 3600; ++i) c.advance(1000.0 / 24);
  EXPECT_EQ(c.monoMs(), 3600000);
  EXPECT_DOUBLE_EQ(c.wallMs(), 1.7e12 + 3600000);
  c.setWallMs(5000);
  c.advance(1);
  EXPECT_DOUBLE_EQ(c.wallMs(), 5001);
}

}  // namespace
