#include <string>

#include "catalog_book_fixture.h"
#include "frame/MyClickManager.h"
#include "growing/ClipUtil.h"
#include "platform/device/Log.h"
#include "state/ProCell.h"

namespace {

using catalogbook::CatalogRun;

std::shared_ptr<rt::BitmapData> fill(CatalogRun& run, IFCatalogPage& page, int order) {
  const int s = Pro::orderSeries(order);
  return page._set_with_page(s, catalogpages::pageOfOrder(order),
                             run.scene()->getChildByName("book_position"));
}

// Once the discard-and-grow wait has started the new order, the screen change has torn the
// catalog down: nothing more of that frame runs on it (the clock is not ticked after the save
// point) and the wait is over.
TEST(CatalogFaults, DiscardAndGrowStopsTheFrameOnceTheScreenChanges) {
  catalogbook::Progress p;
  p.growing = 2;
  CatalogRun run(p);
  run.open();
  auto scene = run.scene();
  scene->update_page(3);
  run.settlePages();
  run.tapChild(scene->contentsPage->getChildByName("create_button"));
  run.step(8);
  run.press(scene->growPop, "toClose");
  run.stepUntil([&] { return scene->_popup_flg == CatalogScene::POPUP_DISCARD; }, 60);
  run.press(scene->discardPop, "discardButton");
  run.stepUntil([&] { return scene->isDiscardAndGrow; }, 60);
  auto& clock = *run.main()->statusManager;
  bool changed = false;
  for (int i = 0; i < 100 && !changed; ++i) {
    const double tickedAt = clock._get_loop_timer();
    run.step();
    changed = run.main()->sceneController->isChanging();
    if (changed) {
      EXPECT_EQ(clock._get_loop_timer(), tickedAt) << "a tick after the scene left";
    }
  }
  ASSERT_TRUE(changed);
  EXPECT_FALSE(scene->isDiscardAndGrow);
  run.app.settle();
  EXPECT_EQ(run.current(), "GameScene");
}

// A plain discard (the dialog opened for the growing order's own page) ends the order: the
// order-state list the page is refilled from shows it open again, not growing.
TEST(CatalogFaults, APlainDiscardRefillsThePageFromAFreshOrderStateList) {
  catalogbook::Progress p;
  p.growing = 2;
  CatalogRun run(p);
  run.open();
  auto scene = run.scene();
  scene->update_page(3);
  run.settlePages();
  ASSERT_EQ(scene->contentsStatusList[2], CatalogStatus::ORDER_SELECTED);
  scene->_click_flg = CatalogScene::POPUP_DISCARD;  // what the page's DISCARD action asks
  run.stepUntil([&] { return scene->_popup_flg == CatalogScene::POPUP_DISCARD; }, 60);
  run.press(scene->discardPop, "discardButton");
  run.stepUntil([&] { return scene->_popup_flg == CatalogScene::POPUP_NONE; }, 100);
  EXPECT_EQ(run.main()->saveData->order_no_load(), 0);
  EXPECT_EQ(scene->contentsStatusList[2], CatalogStatus::ORDER_CAN_SELECT);
  EXPECT_FALSE(scene->isDiscardAndGrow) << "a plain discard starts nothing";
}

// A reward tap that no poll has read yet belongs to the order it was made on: a later fill of
// the page for another order forgets it.
TEST(CatalogFaults, AStaleRewardTapDoesNotReachTheNextOrder) {
  catalogbook::Progress p;
  p.completed = {{1, 2}, {2, 2}};
  CatalogRun run(p);
  run.open();
  auto page = run.scene()->contentsClearPage;
  fill(run, *page, 2);
  ASSERT_EQ(page->order().rewardCount(), 2);
  run.tapChild(page->getChildByName("stand2"));
  fill(run, *page, 1);
  ASSERT_EQ(page->order().rewardCount(), 1);
  EXPECT_EQ(page->_play_loop(), CatalogStatus::NO_ACTION);
  EXPECT_EQ(page->_rewardShurui(), 0);
  // A tap on the order shown is read once, with that order's reward.
  run.tapChild(page->getChildByName("stand3"));
  EXPECT_EQ(page->_play_loop(), CatalogStatus::SELECTED_REWARD);
  EXPECT_EQ(page->_rewardShurui(), page->order().get_obj_shuruis[1]);
  EXPECT_EQ(page->_rewardPattern(), page->order().get_obj_patterns[1]);
  EXPECT_EQ(page->_play_loop(), CatalogStatus::NO_ACTION);
}

// More needed items than the eight places show the first eight where eight stand; a reward
// count outside 1..3 leaves nothing of the order shown before.
TEST(CatalogFaults, OrdersBeyondThePagesPlacesShowWhatFits) {
  catalogbook::Progress p;
  p.completed = {{1, 2}, {2, 2}};
  CatalogRun run(p);
  run.open();
  auto m = run.main();
  ProRow& row = m->pro->order_bottle1[1];
  row[Pro::ORDER_NO_NECESSARY_FLOWER] = ProCell("1_1,2_1,3_1,4_1,5_1,6_1,7_1,8_1,9_1,10_1");
  row[Pro::ORDER_NO_GET_OBJ] = ProCell("");
  rt::LogCapture log;
  auto contents = run.scene()->contentsPage;
  fill(run, *contents, 1);
  auto icons = cliputil::childAs<rt::DisplayObjectContainer>(*contents, "contentIcons");
  ASSERT_TRUE(icons);
  for (int i = 1; i <= 8; ++i)
    EXPECT_TRUE(icons->getChildByName("content_icon" + std::to_string(i))->visible()) << i;
  EXPECT_DOUBLE_EQ(icons->x(), 64) << "a full row stands where it was laid out";
  EXPECT_TRUE(log.contains(rt::LogLevel::Warn, "ContentsPage", "first eight"));

  auto clear = run.scene()->contentsClearPage;
  fill(run, *clear, 2);
  ASSERT_EQ(clear->ornament(1)->myShurui != OrnamentBase::FRAME_NONE, true);
  fill(run, *clear, 1);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(clear->ornament(i)->myShurui, OrnamentBase::FRAME_NONE) << "ornament " << i;
    EXPECT_FALSE(clear->getChildByName("stand" + std::to_string(i))->visible()) << i;
  }
  EXPECT_EQ(clear->_play_loop(), CatalogStatus::NO_ACTION);

  row[Pro::ORDER_NO_GET_OBJ] = ProCell("2_1,2_2,2_3,2_4");
  fill(run, *clear, 1);
  for (int i = 1; i <= 3; ++i)
    EXPECT_TRUE(clear->getChildByName("stand" + std::to_string(i))->visible());
  EXPECT_EQ(clear->ornament(3)->myNo, 3) << "the first three rewards";
}

// Entering on a completion without a completed order to show (none stored, or a number the
// record refuses) opens the book as the footer does.
TEST(CatalogFaults, ACompletionEntryWithoutAnOrderOpensTheContents) {
  for (int stored : {0, 77}) {
    SCOPED_TRACE(stored);
    CatalogRun run;
    run.main()->so->data.set("order_no", stored);
    rt::LogCapture log;
    run.enter(true);
    auto scene = run.scene();
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->isComp);
    EXPECT_EQ(scene->page_count(), 1);
    EXPECT_TRUE(scene->header->visible());
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "CatalogScene", "completion entry"));
    run.stepUntil([&] { return run.main()->fps == 20; });
    EXPECT_FALSE(run.main()->pro->isComplete);
  }
}

// The frame after the completion's fade has ended a tapped tab changes the page before the
// reward dialog opens, while the completed order is still stored as growing. The bookmark is
// decided by the order the book knows as growing alone, so it stays down: that order is done.
TEST(CatalogFaults, TheBookmarkStaysDownAfterACompletion) {
  catalogbook::Progress p;
  p.growing = 5;
  CatalogRun run(p);
  run.enterCompleting();
  auto scene = run.scene();
  auto bookmark = scene->getChildByName("selectedBottle");
  run.stepUntil([&] { return !scene->isComp && !scene->isFade; });
  ASSERT_EQ(scene->_click_flg, CatalogScene::POPUP_REWARD);
  EXPECT_EQ(run.save().order_no_load(), 5);
  run.tapTab(1);
  run.step();
  EXPECT_EQ(scene->page_count(), 1);
  EXPECT_EQ(scene->_popup_flg, CatalogScene::POPUP_REWARD);
  for (int i = 0; i < 40; ++i) {
    run.step();
    EXPECT_FALSE(bookmark->visible()) << "frame " << i;
  }
}

// A reward tapped in that same frame asks for the picture-book card; the reward dialog asked for
// first still opens, so the completion is recorded.
TEST(CatalogFaults, TheRewardDialogKeepsItsTurn) {
  catalogbook::Progress p;
  p.growing = 1;
  CatalogRun run(p);
  run.enterCompleting();
  auto scene = run.scene();
  run.stepUntil([&] { return !scene->isComp && !scene->isFade; });
  ASSERT_EQ(scene->_click_flg, CatalogScene::POPUP_REWARD);
  run.tapChild(scene->contentsClearPage->getChildByName("stand3"));
  run.step();
  EXPECT_EQ(scene->_popup_flg, CatalogScene::POPUP_REWARD);
  EXPECT_EQ(run.save().order_no_load(), 0);
  rt::Value lists = run.save().collection_bottle_list_load();
  EXPECT_EQ(lists.at(1).at(1).asInt(), 2) << "the order is completed";
}

// Stored progress out of its range, an order number the record refuses and a growing order at
// a locked place: every page of the book still shows a sensible state.
TEST(CatalogBadInput, EveryPageShowsWithHostileProgress) {
  CatalogRun run;
  auto m = run.main();
  rt::Value lists = run.save().collection_bottle_list_load();
  lists.at(1).setAt(1, 7);
  lists.at(1).setAt(2, -3);
  lists.at(2).setAt(4, 2);
  m->so->data.set("order_no", 10);
  m->so->data.set("order_lv", 4);
  run.open();
  auto scene = run.scene();
  const auto& states = scene->contentsStatusList;
  EXPECT_EQ(states[1], CatalogStatus::ORDER_CLEARED) << "progress 7 reads as completed";
  EXPECT_EQ(states[2], CatalogStatus::ORDER_CAN_SELECT) << "progress -3 reads as never started";
  EXPECT_EQ(states[10], CatalogStatus::ORDER_SELECTED) << "a growing order at a locked place";
  EXPECT_EQ(scene->selectedBottleNo, 10);
  for (int page = 2; page <= catalogpages::MAX_PAGE_COUNT; ++page) {
    scene->update_page(page);
    run.step();
  }
  run.settlePages();
  EXPECT_EQ(scene->page_count(), 56);
  scene->update_page(12);
  run.settlePages();
  EXPECT_EQ(scene->current_page, std::static_pointer_cast<IFCatalogPage>(scene->contentsPage));
  EXPECT_EQ(scene->contentsPage->growingStatus, ContentsPage::IS_GROWING);
  EXPECT_TRUE(scene->getChildByName("selectedBottle")->visible());
}

TEST(CatalogBadInput, AnOrderNumberTheRecordRefusesGrowsNothing) {
  CatalogRun refused;
  refused.main()->so->data.set("order_no", 99);
  refused.main()->so->data.set("order_lv", 3);
  refused.open();
  EXPECT_EQ(refused.scene()->selectedBottleNo, 0);
  EXPECT_FALSE(refused.scene()->getChildByName("selectedBottle")->visible());
  refused.scene()->update_page(3);
  refused.settlePages();
  EXPECT_EQ(refused.scene()->contentsPage->growingStatus, ContentsPage::NO_GROWING);
}

}  // namespace
