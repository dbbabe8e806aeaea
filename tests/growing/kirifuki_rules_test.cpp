/*
 * Tests the arithmetic of the sprayer and the wetness bar on plain numbers, with the time passed
 * in. The water is not stored as a count but as the moment the sprayer will be full: each spray
 * pushes that moment 9 s further, and time passing pays it back. Whole 9 s units still to come are
 * the sprays owed, from which the count, minutes and gauge follow. The wetness part turns a stored
 * level and its time left into a name, a rate and two bars.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "growing/KirifukiRules.h"

namespace {

using namespace kirifukirules;

// A fixed present in milliseconds; the rules read no clock. Full times far below it, such as the 0
// used further down, mean a full sprayer.
constexpr double NOW = 1.7e12;

// One row gives the debt before a spray, what the display shows for it, and the debt after the
// spray.
struct DebtCase {
  const char* name;
  double debtMs;  // full-at time minus now
  int owed;
  bool sprays;
  double nextDebtMs;  // full-at time minus now after the spray (or the clamp)
  int kaisu, min, gauge;
};

class SprayerDebtTable : public ::testing::TestWithParam<DebtCase> {};

TEST_P(SprayerDebtTable, DebtGivesSpraysLeftMinutesGaugeAndTheNextFullTime) {
  const auto& c = GetParam();
  // The clamp keeps the debt at 200 refills at most, so a clock set back cannot lock the sprayer
  // for longer than 30 minutes.
  const double full = clampFullTime(NOW + c.debtMs, NOW);
  EXPECT_EQ(owed(full, NOW), c.owed);
  const auto v = waterView(owed(full, NOW));
  EXPECT_EQ(v.kaisu, c.kaisu);
  EXPECT_EQ(v.min, c.min);
  EXPECT_EQ(v.gauge, c.gauge);
  // spray gets the raw time, not the clamped one, so the row also proves that it clamps by itself,
  // even when it refuses.
  const auto s = spray(NOW + c.debtMs, NOW);
  EXPECT_EQ(s.sprayed, c.sprays);
  EXPECT_DOUBLE_EQ(s.fullTime - NOW, c.nextDebtMs);
}

// Owed sprays are rounded down: 8999 ms owe none, 9000 ms owe one. With 199 owed, one is left, 199
// x 9 s = 1791 s gives 29 whole minutes, and half a gauge step rounds to 0. A full time 5 s in the
// past spends from now, giving 9000 and not 4000, so idle time cannot be hoarded above the
// capacity.
INSTANTIATE_TEST_SUITE_P(
    Kirifuki, SprayerDebtTable,
    ::testing::Values(
        DebtCase{"Full", 0, 0, true, 9000, 200, 0, 100},
        DebtCase{"OneMs", 1, 0, true, 9001, 200, 0, 100},
        DebtCase{"UnderOneRefillCountsAsFull", 8999, 0, true, 17999, 200, 0, 100},
        DebtCase{"OneSprayOwed", 9000, 1, true, 18000, 199, 0, 99},
        DebtCase{"OneLeft", 199 * 9000.0, 199, true, 200 * 9000.0, 1, 29, 0},
        DebtCase{"Empty", 200 * 9000.0, 200, false, 200 * 9000.0, 0, 30, 0},
        DebtCase{"ClockSetBackIsClampedToEmpty", 201 * 9000.0, 200, false, 200 * 9000.0, 0, 30, 0},
        DebtCase{"FarFutureIsClampedToEmpty", 1e12, 200, false, 200 * 9000.0, 0, 30, 0},
        DebtCase{"PastFullTimeSpraysFromNow", -5000, 0, true, 9000, 200, 0, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KirifukiRules, MinutesAndGaugeAlongTheWay) {
  // Seven owed are 63 s, so one whole minute; 200 - 7 leaves 193.
  EXPECT_EQ(waterView(7).kaisu, 193);
  EXPECT_EQ(waterView(7).min, 1);
  EXPECT_EQ(waterView(1).min, 0) << "199 left: under a minute";
  EXPECT_EQ(waterView(100).gauge, 50) << "one gauge step is two sprays";
  EXPECT_EQ(waterView(250).kaisu, 1) << "beyond the capacity the display holds at 1";
  // leftForSpray stays within 0 and 200 for any debt, so a spray can neither exceed the capacity
  // nor go below empty.
  EXPECT_EQ(leftForSpray(-40), 200);
  EXPECT_EQ(leftForSpray(250), 0);
}

TEST(KirifukiRules, TwoHundredSpraysAtOneInstantThenOneEveryNineSeconds) {
  // A full time of 0 is long past, so the first spray starts from NOW and the 200th brings the
  // debt to 1,800,000 ms. The 201st is refused and leaves it there, which is why 9 s later exactly
  // one is free.
  double full = 0;
  int accepted = 0;
  for (int i = 0; i < 201; ++i) {
    auto s = spray(full, NOW);
    full = s.fullTime;
    accepted += s.sprayed;
  }
  EXPECT_EQ(accepted, 200);
  auto later = spray(full, NOW + 9000);
  EXPECT_TRUE(later.sprayed);
  EXPECT_FALSE(spray(later.fullTime, NOW + 9000).sprayed);
}

// Each round adds 9 s of debt and the next begins 9 s later, so the debt never builds up however
// long this goes on.
TEST(KirifukiRules, ASprayEveryNineSecondsHoldsTheWater) {
  double full = 0;
  for (int i = 0; i < 500; ++i) {
    const double t = NOW + i * 9000.0;
    auto s = spray(full, t);
    ASSERT_TRUE(s.sprayed) << "spray " << i;
    full = s.fullTime;
    EXPECT_LE(owed(full, t), 1);
  }
}

// The duration is cut to whole seconds before the division, so 45.9 counts as 45. NaN and 0 give
// no wetness instead of spreading into the stored time.
TEST(KirifukiRules, WetnessPerSprayIsAWholeSecondsDurationOverTwentyTwo) {
  EXPECT_DOUBLE_EQ(wetPerSpray(30), 30.0 / 22);
  EXPECT_DOUBLE_EQ(wetPerSpray(45.9), 45.0 / 22);
  EXPECT_EQ(wetPerSpray(0), 0);
  EXPECT_EQ(wetPerSpray(NAN), 0);
}

// left and duration are in the same unit, as their ratio alone sets the bar; back is the level
// drawn full behind it, 0 for none.
struct WetCase {
  const char* name;
  int stored;
  double left, duration;
  int level, percent, frame, back;
};

class WetViewTable : public ::testing::TestWithParam<WetCase> {};

TEST_P(WetViewTable, StoredLevelAndTimeLeftGiveNameRateBarAndBackBar) {
  const auto& c = GetParam();
  const auto v = wetView(c.stored, c.left, c.duration);
  EXPECT_EQ(v.level, c.level);
  EXPECT_EQ(v.percent, c.percent);
  EXPECT_EQ(v.barFrame, c.frame);
  EXPECT_EQ(v.backLevel, c.back);
}

// The bar has 20 steps, rounded down: 7.5 of 30 is a quarter, so 5, and 29.9 of 30 gives 19. The
// ratio is held between 0 and 1 and the level between 1 and 4. The percent follows the level
// alone, not the time left.
INSTANTIATE_TEST_SUITE_P(
    Kirifuki, WetViewTable,
    ::testing::Values(WetCase{"LevelOneHasNoBackBar", 1, 15, 30, 1, 20, 10, 0},
                      WetCase{"StoredZeroReadsAsOne", 0, 30, 30, 1, 20, 20, 0},
                      WetCase{"LevelTwoOverLevelOne", 2, 7.5, 30, 2, 30, 5, 1},
                      WetCase{"LevelThree", 3, 29.9, 30, 3, 40, 19, 2},
                      WetCase{"LevelFourFull", 4, 30, 30, 4, 100, 20, 3},
                      WetCase{"MoreThanTheDurationIsCapped", 4, 300, 30, 4, 100, 20, 3},
                      WetCase{"NegativeTimeIsDry", 2, -3, 30, 2, 30, 0, 1},
                      WetCase{"NoDurationDividesNothing", 2, 10, 0, 2, 30, 0, 1},
                      WetCase{"StoredAboveFourReadsAsFour", 9, 15, 30, 4, 100, 10, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
