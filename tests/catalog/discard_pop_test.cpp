// Giving up the growing order: the discard dialog's two forms and what a confirmed discard leaves
// in the record and the clock.

#include <gtest/gtest.h>

#include "catalog/DiscardPop.h"
#include "catalog/GrowPop.h"
#include "catalog_fixture.h"
#include "platform/display/DisplayTree.h"
#include "state/MyFileObject.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/SaveDataKeys.h"
#include "state/StatusManager.h"

using catalogtest::intAt;
using catalogtest::Player;
using catalogtest::SoundLog;

namespace {

class DiscardTest : public catalogtest::DialogRun {
 protected:
  void SetUp() override {
    DialogRun::SetUp();
    d.set("tutorial_flg", 3);
    // Order 5 grows at rank 3 with 40 growth points.
    d.set("order_no", 5);
    d.set("order_lv", 3);
    d.set("order_seicho_point", 40.0);
    m->saveData->collection_bottle_save(1, 5, 1);
    m->statusManager->_time_initialize();
    m->pro->isSeichoAlert = true;
    ASSERT_EQ(m->statusManager->_get_sonzai_plant_cnt(), 1);
  }
};

TEST_F(DiscardTest, AConfirmedDiscardEndsTheOrderAndItsGrowthForTheClock) {
  DiscardPop::discardGrowingOrder(*m);
  EXPECT_EQ(savekeys::orderNo(d), 0);
  EXPECT_EQ(savekeys::orderLv(d), 1);
  EXPECT_EQ(savekeys::orderSeichoPoint(d), 0);
  EXPECT_FALSE(m->pro->isSeichoAlert);
  EXPECT_EQ(intAt(d.get("collection_bottles"), 1, 5), 1) << "the discarded order stays started";
  // The clock grows nothing any more, and the save point stores no growth for no order.
  for (int i = 0; i < 40; ++i) m->statusManager->_play_loop();
  run->host->step(40);
  m->saveData->_common_save_and_flush();
  EXPECT_EQ(savekeys::orderSeichoPoint(d), 0);
  EXPECT_EQ(m->statusManager->_get_sonzai_plant_cnt(), 0);
}

TEST_F(DiscardTest, DiscardToStartTheShownOrderRunsThroughBothDialogs) {
  SoundLog sounds;
  auto grow = add<GrowPop>();
  auto discard = add<DiscardPop>();
  Player player{*run->host};

  // The catalog opens the order dialog's discard form on order 23.
  grow->switchMode(true);
  grow->_set([] {});
  grow->setWithPicture(23);
  EXPECT_EQ(sounds.count("wood"), 1);
  untilOpen(*grow);
  player.tap(rt::findByPath(*grow, "_in.toClose"));  // in this form it proceeds
  EXPECT_EQ(sounds.count("close"), 1);
  EXPECT_EQ(untilClosed(*grow), 1);

  // On the same frame the discard dialog opens in its grow form.
  discard->_set([] {});
  discard->setWithGrow(true);
  EXPECT_EQ(sounds.count("outCheck"), 1);
  EXPECT_EQ(rt::findByPath(*discard, "_in")->as<rt::MovieClip>()->currentFrame(), 2);
  untilOpen(*discard);
  player.tap(rt::findByPath(*discard, "_in.discardButton"));
  EXPECT_EQ(sounds.count("seDiscard"), 1);
  EXPECT_EQ(sounds.count("close"), 1) << "the discard button has its own sound";
  EXPECT_EQ(untilClosed(*discard), 2);

  DiscardPop::discardGrowingOrder(*m);
  grow->startLastSelectedBottle();
  EXPECT_EQ(savekeys::orderNo(d), 23) << "the order shown in the order dialog starts";
  EXPECT_EQ(savekeys::orderLv(d), 1);
  EXPECT_EQ(intAt(d.get("collection_bottles"), 3, 3), 1);
  EXPECT_EQ(intAt(d.get("collection_bottles"), 1, 5), 1);
  EXPECT_EQ(m->sceneController->targetName(), "GameScene");
}

TEST_F(DiscardTest, CancellingEitherDialogChangesNothing) {
  auto grow = add<GrowPop>();
  auto discard = add<DiscardPop>();
  Player player{*run->host};
  grow->switchMode(true);
  grow->_set([] {});
  grow->setWithPicture(23);
  untilOpen(*grow);
  player.tap(rt::findByPath(*grow, "_in.growStartButton"));  // cancels in this form
  EXPECT_EQ(untilClosed(*grow), 0);
  discard->_set([] {});
  discard->setWithGrow(false);
  untilOpen(*discard);
  player.tap(rt::findByPath(*discard, "_in.toClose"));
  EXPECT_EQ(untilClosed(*discard), 0);
  EXPECT_EQ(savekeys::orderNo(d), 5);
  EXPECT_EQ(savekeys::orderLv(d), 3);
  EXPECT_EQ(m->statusManager->_get_sonzai_plant_cnt(), 1);
}

}  // namespace
