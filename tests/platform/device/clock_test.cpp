/*
 * Steps a manual clock by 24 fractional frame periods, then installs one globally and reads it
 * back through the free time functions.
 */
#include "platform/device/Clock.h"

#include <gtest/gtest.h>

TEST(ManualClock, FractionalFramePeriodsDoNotDrift) {
  rt::ManualClock c(1000.0, 0);
  for (int i = 0; i < 24; ++i) c.advance(1000.0 / 24);
  EXPECT_EQ(c.monoMs(), 1000);
  EXPECT_NEAR(c.wallMs(), 2000.0, 1e-6);
}

TEST(ManualClock, InstalledClockIsWhatTheGameReads) {
  rt::ManualClock c(5000.0, 7);
  rt::installClock(&c);
  EXPECT_EQ(rt::getTimer(), 7);
  EXPECT_EQ(rt::nowSeconds(), 5);
}
