/*
 * Checks the pure arithmetic behind the growing screen's header with plain numbers, without an app
 * or a screen. Rank and progress give the gauge frame and percent, seconds left give the texts,
 * and the growth rate gives the length of the hourglass's fall. Out-of-range input, such as a
 * negative time, a missing target or NaN, must come out as a defined value, because the results
 * pick frames and are shown as text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "growing/HeaderRules.h"
#include "state/Pro.h"

namespace {

using headerrules::growthGauge;

// One row: a rank, the progress p through that rank's step, and the gauge frame and percent
// expected. p may lie outside 0 to 1 on purpose.
struct GaugeCase {
  const char* name;
  int rank;
  double p;
  int frame;
  int percent;
};

class GrowthGaugeTable : public ::testing::TestWithParam<GaugeCase> {};

TEST_P(GrowthGaugeTable, RankAndProgressGiveFrameAndPercent) {
  const auto& c = GetParam();
  auto g = growthGauge(c.rank, c.p);
  EXPECT_EQ(g.frame, c.frame);
  EXPECT_EQ(g.percent, c.percent);
}

INSTANTIATE_TEST_SUITE_P(
    Header, GrowthGaugeTable,
    ::testing::Values(GaugeCase{"Rank1Nothing", 1, 0, 0, 0},
                      GaugeCase{"Rank1OnePercentShowsASliver", 1, 0.01, 1, 2},
                      GaugeCase{"Rank1AtTheSliver", 1, 0.08, 1, 2},
                      GaugeCase{"Rank1Half", 1, 0.5, 9, 12}, GaugeCase{"Rank1Done", 1, 1, 19, 25},
                      GaugeCase{"Rank2Nothing", 2, 0, 19, 25},
                      GaugeCase{"Rank2AlmostDone", 2, 0.99, 39, 49},
                      GaugeCase{"Rank2DoneEqualsRank3Start", 2, 1, 40, 50},
                      GaugeCase{"Rank3Nothing", 3, 0, 40, 50}, GaugeCase{"Rank3Done", 3, 1, 61, 75},
                      GaugeCase{"Rank4Half", 4, 0.5, 70, 87}, GaugeCase{"Rank4Done", 4, 1, 80, 100},
                      GaugeCase{"Rank5Full", 5, 0.3, 80, 100},
                      GaugeCase{"ProgressAboveOneIsCapped", 3, 7, 61, 75},
                      GaugeCase{"NegativeProgressIsNothing", 2, -1, 19, 25},
                      GaugeCase{"NotANumberIsNothing", 1, NAN, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeaderRules, ProgressIsZeroWithoutTargetAndCappedAtOne) {
  EXPECT_EQ(headerrules::progress(5, 0), 0);
  EXPECT_EQ(headerrules::progress(5, -3), 0);
  EXPECT_EQ(headerrules::progress(30, 60), 0.5);
  EXPECT_EQ(headerrules::progress(90, 60), 1);
  EXPECT_EQ(headerrules::progress(NAN, 60), 0);
}

// Seconds are rounded up, so 65.2 reads 1:06 and 0.4 still reads one second; the ready text
// appears at 0 or below. The total adds one whole step for each rank still to come before 5.
TEST(HeaderRules, TimeTexts) {
  EXPECT_EQ(headerrules::timeToGrowText(2, 65.2), "距离成长 1分06秒");
  EXPECT_EQ(headerrules::timeToGrowText(1, 0.4), "距离成长 01秒");
  EXPECT_EQ(headerrules::timeToGrowText(1, 0), "可以成长啦");
  EXPECT_EQ(headerrules::timeToGrowText(3, -4), "可以成长啦");
  EXPECT_EQ(headerrules::timeToGrowText(5, 100), "完成啦！");
  // Rank 1 with 30 s left and 60 s a step: 30 + 3 x 60.
  EXPECT_EQ(headerrules::totalTimeText(1, 30, 60), "(还差3分30秒)");
  EXPECT_EQ(headerrules::totalTimeText(4, 12.1, 60), "(还差13秒)");
  EXPECT_EQ(headerrules::totalTimeText(5, 0, 60), "(还差00秒)");
  // Rank 2 has two more steps of 3600 s, which makes 2 hours; from there the text changes to hours
  // and minutes.
  EXPECT_EQ(headerrules::totalTimeText(2, 0, 3600), "(还差2時間00分)");
}

// Unlike the texts, this rounds down: 125.5 becomes 125, and 125 mod 60 is 5. Negative time stays
// at 0.
TEST(HeaderRules, ShownSecondFollowsTheWholeSecondsModSixty) {
  EXPECT_EQ(headerrules::shownSecond(0), 0);
  EXPECT_EQ(headerrules::shownSecond(59.9), 59);
  EXPECT_EQ(headerrules::shownSecond(60), 0);
  EXPECT_EQ(headerrules::shownSecond(125.5), 5);
  EXPECT_EQ(headerrules::shownSecond(-3), 0);
}

TEST(HeaderRules, FallLengthsByWetnessLevel) {
  // An 11-frame turn: 100, 66, 50 and 20 frames a growth-second, less the turn and 5 frames.
  const int expect[] = {0, 84, 50, 34, 4};
  // At 20 frames a second the rate of level 1, 0.2, gives 100 frames for a growth-second, and 100
  // - 11 - 5 = 84. Level 4 has 20 - 11 - 5 = 4.
  for (int level = 1; level <= 4; ++level)
    EXPECT_EQ(headerrules::fallLength(Pro::getValueChangedByWet(level), 11), expect[level])
        << "level " << level;
  EXPECT_EQ(headerrules::fallLength(1.0, 15), 0) << "a 15-frame turn leaves no fall at level 4";
  // The result may go below zero (20 - 16 - 5 = -1), so callers must treat zero and less as no
  // fall.
  EXPECT_LT(headerrules::fallLength(1.0, 16), 0);
  EXPECT_EQ(headerrules::fallLength(0, 11), 0) << "no rate: no fall, no division";
}

// When the wetness changes in mid-fall, the part already fallen is kept: 42 of 84 is half, so 17
// of 34. Likewise 3 of 4 becomes 63 of 84.
TEST(HeaderRules, CarriedFramesKeepTheShareOfTheFall) {
  EXPECT_EQ(headerrules::carriedFrames(42, 84, 34), 17);
  EXPECT_EQ(headerrules::carriedFrames(17, 34, 84), 42);
  EXPECT_EQ(headerrules::carriedFrames(3, 4, 84), 63);
  EXPECT_EQ(headerrules::carriedFrames(5, 0, 84), 0) << "a fall of no length has no share";
  EXPECT_EQ(headerrules::carriedFrames(5, 84, -2), 0);
  EXPECT_EQ(headerrules::carriedFrames(90, 84, 34), 34) << "the share never passes the whole";
}

}  // namespace
