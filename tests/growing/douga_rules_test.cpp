/*
 * Checks the plain rules behind the video dialog without any display or store: the 20-minute wait
 * between videos, ticket prices and limits, and the wetness percentages. The wait is tested as a
 * chain, since lastVideoTime first cleans the stored value and videoWait then turns it into a
 * countdown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "growing/DougaRules.h"

namespace {

using namespace dougarules;

// A fixed present keeps the results independent of the machine's clock.
constexpr double NOW = 1.7e12;

// The digits are compared only while the wait runs, so cases with over set leave them empty.
struct WaitCase {
  const char* name;
  double sinceMs;  // now minus the last watched video
  bool over;
  const char* min;
  const char* sec;
};

class VideoWaitTable : public ::testing::TestWithParam<WaitCase> {};

TEST_P(VideoWaitTable, TimeSinceTheLastVideoGivesTheCountdown) {
  const auto& c = GetParam();
  const auto w = videoWait(NOW, lastVideoTime(rt::Value(NOW - c.sinceMs), NOW));
  EXPECT_EQ(w.over, c.over);
  if (!c.over) {
    EXPECT_EQ(twoDigits(w.min), c.min);
    EXPECT_EQ(twoDigits(w.sec), c.sec);
  }
}

// Time left is cut to whole seconds, so 500 ms before the end the display reads 00:00 while the
// wait still holds; it ends at exactly 1200000 ms. A stored time one hour ahead would give 80
// minutes, but is held to 20.
INSTANTIATE_TEST_SUITE_P(Douga, VideoWaitTable,
                         ::testing::Values(WaitCase{"JustWatched", 0, false, "20", "00"},
                                           WaitCase{"HalfASecondIn", 500, false, "19", "59"},
                                           WaitCase{"TenMinutesIn", 600000, false, "10", "00"},
                                           WaitCase{"UnderOneSecondLeft", 1199500, false, "00",
                                                    "00"},
                                           WaitCase{"ExactlyTwentyMinutes", 1200000, true, "", ""},
                                           WaitCase{"LongAgo", 9e9, true, "", ""},
                                           WaitCase{"AClockSetBackWaitsNoMoreThanTwentyMinutes",
                                                    -3600000, false, "20", "00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DougaRules, AStoredTimeThatIsNoTimeMeansTheWaitIsOver) {
  EXPECT_EQ(lastVideoTime(rt::Value(), NOW), 0) << "missing";
  EXPECT_EQ(lastVideoTime(rt::Value(0), NOW), 0) << "the default";
  EXPECT_EQ(lastVideoTime(rt::Value(-5), NOW), 0);
  EXPECT_EQ(lastVideoTime(rt::Value(NAN), NOW), 0);
  // Digits in a string are not converted; a value that isn't a number counts as no video.
  EXPECT_EQ(lastVideoTime(rt::Value("1700000000000"), NOW), 0);
  EXPECT_TRUE(videoWait(NOW, 0).over);
}

TEST(DougaRules, PricesAndLimits) {
  // The first argument picks the price: true is the refill at 10, false the slot price looked up
  // with the third argument.
  EXPECT_FALSE(canUseTicket(true, 9, 4));
  EXPECT_TRUE(canUseTicket(true, 10, 4));
  EXPECT_FALSE(canUseTicketForKeep(99));
  EXPECT_TRUE(canUseTicketForKeep(100));
  EXPECT_EQ(slotPrice(4), 30);
  EXPECT_EQ(slotPrice(0), 30);
  EXPECT_EQ(slotPrice(100), 30) << "beyond the table its last entry";
  EXPECT_FALSE(canUseTicket(false, 29, 4));
  EXPECT_TRUE(canUseTicket(false, 30, 4));
  EXPECT_EQ(afterSpend(30, 30), 0);
  // Spending more than the balance stops at 0 instead of giving -5.
  EXPECT_EQ(afterSpend(5, 10), 0);
  EXPECT_EQ(afterReward(995), 1000);
  EXPECT_EQ(afterReward(1000), 1000);
  EXPECT_EQ(afterReward(0), 10);
}

TEST(DougaRules, KeepPercentsByStepAndStepsOutOfRangeReadAsTheNearest) {
  EXPECT_EQ(keepPercent(1), "100%");
  EXPECT_EQ(keepPercent(2), "150%");
  EXPECT_EQ(keepPercent(4), "250%");
  EXPECT_EQ(keepPercent(5), "300%");
  // Steps 0 and 6 lie just outside 1 to 5 and take the value of the nearer end.
  EXPECT_EQ(keepPercent(0), "100%");
  EXPECT_EQ(keepPercent(6), "300%");
}

}  // namespace
