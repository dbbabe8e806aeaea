// The reward dialog: what a completion writes, how the reward items show one after the other,
// and order rows the dialog must survive.

#include <gtest/gtest.h>

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "catalog/RewardPop.h"
#include "catalog_fixture.h"
#include "platform/device/Log.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/TextField.h"
#include "state/MyFileObject.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/SaveDataKeys.h"
#include "state/StatusManager.h"

using catalogtest::intAt;
using catalogtest::SoundLog;

namespace {

// Drives one RewardPop by hand: a test first prepares the record with completing() and, where
// needed, the reward row with rewardsOf(), then calls open(), openFully() and closeAndWait() in
// that order. Nothing polls the dialog between those calls, so each frame of its life is one that
// the test asked for.
class RewardPopTest : public catalogtest::DialogRun {
 protected:
  void SetUp() override {
    DialogRun::SetUp();
    sounds = std::make_unique<SoundLog>();
    pop = add<RewardPop>();
  }
  // Order N has reached rank 5 with the clock still holding its growth, as the growing screen
  // leaves a completion.
  void completing(int n) {
    // The clock is initialised at rank 4 with 300 points and only then moved to rank 5. The final
    // assertion makes sure the reload kept those 300, since tests that check the growth is dropped
    // would prove nothing with an empty clock.
    d.set("order_no", n);
    d.set("order_lv", 4);
    d.set("order_seicho_point", 300.0);
    m->saveData->collection_bottle_save(Pro::orderSeries(n), Pro::orderIndex(n), 1);
    m->statusManager->_time_initialize();
    d.set("order_lv", 5);
    m->statusManager->_time_reload(5);
    ASSERT_EQ(m->statusManager->_get_seichou_cnt_now(), 300);
  }
  // The record is written inside _set_reward(), before a single frame has run, so tests may check
  // it straight after this call. Rows and flags must therefore be in place beforehand.
  void open() {
    pop->_set([this] { ++calls; });
    pop->_set_reward();
  }
  // The host moves the clips first and the dialog is polled afterwards, so a poll sees the frame
  // just reached. The result stays 0 until the dialog has closed.
  int frame() {
    run->host->step();
    return pop->_play_loop_int();
  }
  // Polls until the dialog is open; the frames counted from the first one on the open frame.
  int openFully() {
    // State 1 is opening and 2 is open. The cap of 300 polls turns a dialog that never opens into
    // a failed expectation instead of a hang.
    int onStop = 0;
    for (int i = 0; i < 300 && pop->getPopStat() == 1; ++i) {
      frame();
      if (pop->currentFrame() == pop->stopFrame()) ++onStop;
    }
    EXPECT_EQ(pop->getPopStat(), 2);
    return onStop;
  }
  // Returns the first non-zero poll result, or 0 if the dialog has not closed within 60 frames,
  // which fails callers that compare the result with 1 or 2.
  int closeAndWait() {
    catalogtest::Player{*run->host}.tap(pop->closeButton());
    for (int i = 0; i < 60; ++i)
      if (int r = frame()) return r;
    return 0;
  }
  // Changes the loaded order table in place, so it has to run before open(). Only orders 1 to 20
  // fit, as everything above 10 goes to the second series' table: order 15 is row 5 of
  // order_bottle2.
  void rewardsOf(int n, const std::string& cell) {
    auto& rows = n <= 10 ? m->pro->order_bottle1 : m->pro->order_bottle2;
    rows[static_cast<size_t>(Pro::orderIndex(n))][Pro::ORDER_NO_GET_OBJ] = ProCell(cell);
  }

  std::unique_ptr<SoundLog> sounds;
  std::shared_ptr<RewardPop> pop;
  int calls = 0;
};

// One stored state before a completion and what must follow. The flags before are raw values, so
// they can lie outside the known stages. The result is 2 when this completion lifts the tutorial
// stage to 3 (from 2, 1 or -4) and 1 when the stage was already 3 or more.
struct StageCase {
  const char* name;
  rt::Value reviewBefore;
  int reviewAfter;
  rt::Value tutorialBefore;
  int tutorialAfter;
  int result;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StageCase; without it a failure prints the parameter as raw bytes.
void PrintTo(const StageCase& c, std::ostream* os) {
  *os << c.name;
}

class RewardWrites : public RewardPopTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(RewardWrites, ClosesTheOrderInTheRecordAsSoonAsItOpens) {
  const StageCase c = GetParam();
  completing(12);
  d.set("review_flg", c.reviewBefore);
  d.set("tutorial_flg", c.tutorialBefore);
  d.set("isTutorialWet", true);
  open();
  EXPECT_EQ(intAt(d.get("collection_bottles"), 2, 2), 2) << "completed";
  EXPECT_EQ(savekeys::orderNo(d), 0);
  EXPECT_EQ(savekeys::orderLv(d), 1);
  EXPECT_EQ(savekeys::orderSeichoPoint(d), 0);
  EXPECT_EQ(savekeys::plainInt(d, "review_flg"), c.reviewAfter);
  EXPECT_EQ(savekeys::plainInt(d, "tutorial_flg"), c.tutorialAfter);
  // The hint was set to true above, so it must survive a result of 1 and be cleared by a result of
  // 2.
  EXPECT_EQ(d.get("isTutorialWet").asBool(), c.result == 1)
      << "the wetness hint ends with the tutorial";
  // The completed order's growth is not stored as growth of no order by the next save point.
  m->saveData->_common_save_and_flush();
  EXPECT_EQ(savekeys::orderSeichoPoint(d), 0);
  EXPECT_EQ(m->statusManager->_get_sonzai_plant_cnt(), 0);
  openFully();
  EXPECT_EQ(closeAndWait(), c.result);
  EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, RewardWrites,
    ::testing::Values(
        StageCase{"FirstCompletion", rt::Value(0), 1, rt::Value(2), 3, 2},
        StageCase{"FirstCompletionBeforeThePutDownEnded", rt::Value(0), 1, rt::Value(1), 3, 2},
        StageCase{"LaterCompletionLeavesReviewAskedAlone", rt::Value(1), 1, rt::Value(3), 3, 1},
        StageCase{"ReviewAnsweredStaysAnswered", rt::Value(2), 2, rt::Value(3), 3, 1},
        StageCase{"StageAboveThreeCountsAsFinished", rt::Value(0), 1, rt::Value(9), 9, 1},
        StageCase{"StageBelowZeroCountsAsNotBegun", rt::Value(0), 1, rt::Value(-4), 3, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardPopTest, ItemsShowOneAfterTheOtherThenTheAdThenTheCloseButton) {
  m->adManager->_on_page_title("ads");  // ads are served
  completing(3);
  rewardsOf(3, "1_2,2_5,3_9");
  m->ad_fotter->_start();  // as the catalog starts it
  open();
  EXPECT_EQ(sounds->count("seClear"), 1);
  const double w = pop->icons[1]->width();
  // Three items are centred on 324 with a gap of 10 between them: icons 100 wide would stand at
  // 214, 324 and 434.
  const double xs[] = {324 - w - 10, 324, 324 + w + 10};
  const char* names[] = {"椰子树", "紫罗兰", "苔藓石"};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(pop->icons[i]->x(), xs[i - 1], 1e-9) << i;
    EXPECT_EQ(pop->nameTexts[i]->text(), names[i - 1]) << i;
    EXPECT_NEAR(pop->nameTexts[i]->x(), xs[i - 1] - pop->nameTexts[i]->width() / 2, 1e-9);
    EXPECT_EQ(pop->icons[i]->currentFrame(), RewardPop::ICON_REST_FRAME);
  }
  EXPECT_FALSE(pop->icons[4]->visible());
  EXPECT_FALSE(pop->nameTexts[4]->visible());
  EXPECT_FALSE(rt::findByPath(*pop, "_in.adBack")->visible());
  EXPECT_TRUE(m->ad_fotter->isStarted()) << "the footer banner stays while the dialog is up";

  // Slot 0 stays unused because the icons are numbered from 1.
  int iconStart[4] = {0, 0, 0, 0};
  int adStart = 0, live = 0, onStop = 0;
  for (int i = 0; i < 300 && !live; ++i) {
    frame();
    // Polls before the stop frame are not counted, so the numbers below do not depend on how long
    // the opening animation lasts.
    if (pop->currentFrame() != pop->stopFrame()) continue;
    ++onStop;
    for (int k = 1; k <= 3; ++k)
      if (!iconStart[k] && pop->icons[k]->currentFrame() >= RewardPop::ICON_SHOW_FRAME)
        iconStart[k] = onStop;
    if (!adStart && m->ad_rectan450->isStarted()) adStart = onStop;
    if (pop->getPopStat() == 2) live = onStop;
  }
  // An icon played from frame 3 on the poll shows frame 3 there already.
  EXPECT_EQ(iconStart[1], 6);
  // Items follow each other six polls apart (6, 12, 18), the ad starts one poll after the last
  // item, and the dialog goes live 24 polls after the ad.
  EXPECT_EQ(iconStart[2], 12);
  EXPECT_EQ(iconStart[3], 18);
  EXPECT_EQ(adStart, 19);
  EXPECT_EQ(live, 43);
  EXPECT_DOUBLE_EQ(pop->closeButton()->alpha(), 1);
  EXPECT_TRUE(m->ad_fotter->isStarted()) << "beside the rectangle";
  run->host->step(30);
  EXPECT_EQ(pop->icons[1]->currentFrame(), 29) << "each item stops shown";
  EXPECT_EQ(sounds->count("seHoushuKira"), 0)
      << "the item's sound is the clip's own, not the dialog's";
  EXPECT_EQ(closeAndWait(), 2);
  EXPECT_FALSE(m->ad_rectan450->isStarted());
  EXPECT_TRUE(m->ad_fotter->isStarted())
      << "the footer banner comes back when the dialog has closed";
}

TEST_F(RewardPopTest, WithoutAdsItShowsThePlainBackdropAndStartsNoSlot) {
  completing(1);
  open();
  EXPECT_TRUE(rt::findByPath(*pop, "_in.adBack")->visible());
  EXPECT_EQ(pop->icons[1]->x(), 324) << "a single reward sits in the middle";
  openFully();
  EXPECT_FALSE(m->ad_rectan450->isStarted());
  closeAndWait();
  EXPECT_TRUE(m->ad_fotter->isStarted());
}

struct BadRow {
  const char* name;
  const char* rewards;
  int shown;
};

void PrintTo(const BadRow& c, std::ostream* os) {
  *os << c.name;
}

class RewardRows : public RewardPopTest, public ::testing::WithParamInterface<BadRow> {};

// The items that pass fill the icons from 1 without gaps: in "0_1,4_2,9_9,3_2" only the last has a
// kind from 1 to 3, and it takes icon 1. Items beyond the fourth are dropped.
TEST_P(RewardRows, ShowsTheItemsThatExistAtMostFourAndStillCloses) {
  const BadRow c = GetParam();
  rt::LogCapture log;
  completing(15);
  rewardsOf(15, c.rewards);
  open();
  for (int i = 1; i <= RewardPop::ICON_COUNT; ++i)
    EXPECT_EQ(pop->icons[i]->visible(), i <= c.shown) << "icon " << i;
  EXPECT_EQ(intAt(d.get("collection_bottles"), 2, 5), 2)
      << "the completion is recorded all the same";
  openFully();
  EXPECT_EQ(closeAndWait(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RewardRows,
    ::testing::Values(BadRow{"NoReward", "", 0}, BadRow{"SixRewards", "1_1,2_2,3_3,1_4,2_5,3_6", 4},
                      BadRow{"FourRewards", "1_1,2_2,3_3,1_4", 4},
                      BadRow{"KindsOutsideOneToThree", "0_1,4_2,9_9,3_2", 1},
                      BadRow{"NumbersOutsideTheirKind", "1_11,2_41,3_51,2_0,2_40", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardPopTest, NoOrderToRewardFillsNothingAndWritesNothing) {
  rt::LogCapture log;
  // completing() is left out on purpose of the setup here: the record names an order that does not
  // exist, so stage 2 must stay 2 where a real completion would make it 3, and the dialog must
  // still open and close, with result 1.
  d.set("order_no", 77);  // outside 1..50: read as no order
  d.set("tutorial_flg", 2);
  open();
  EXPECT_TRUE(log.contains(rt::LogLevel::Error, "RewardPop", "no completed order"));
  for (int i = 1; i <= RewardPop::ICON_COUNT; ++i) EXPECT_FALSE(pop->icons[i]->visible());
  EXPECT_EQ(savekeys::plainInt(d, "tutorial_flg"), 2);
  EXPECT_EQ(savekeys::plainInt(d, "review_flg"), 0);
  openFully();
  EXPECT_EQ(closeAndWait(), 1);
}

}  // namespace
