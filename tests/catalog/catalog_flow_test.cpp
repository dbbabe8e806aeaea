#include "../frame/pictures.h"
#include "catalog_book_fixture.h"

namespace {

using catalogbook::CatalogRun;

TEST(CatalogFlow, OpensUnderItsCoverOnTheContentsPage) {
  CatalogRun run;
  run.enter();
  ASSERT_EQ(run.current(), "CatalogScene");
  run.step(3);
  run.shot("cover");
  EXPECT_EQ(run.main()->fps, 24);
  run.stepUntil([&] { return run.scene()->paging().frontPageAnimationManager.state() == 0; });
  run.step(2);
  run.shot("index");
  EXPECT_EQ(run.main()->fps, 20);
  EXPECT_EQ(run.scene()->page_count(), 1);
}

}  // namespace

namespace {

TEST(CatalogFlow, TurnsAndRifflesAsAPlayerBrowses) {
  catalogbook::Progress p;
  p.completed = {{1, 2}, {2, 2}, {4, 2}};
  p.growing = 5;
  CatalogRun run(p);
  run.open();
  run.tapNamed("right_arrow");
  run.step(4);
  run.shot("turn_forward_mid");
  run.settlePages();
  run.shot("series1_index");
  EXPECT_EQ(run.scene()->page_count(), 2);
  run.tapChild(run.scene()->bottleIndexPage->getChildByName("button5"));
  run.step(3);
  run.shot("riffle_forward");
  run.settlePages();
  run.shot("order5_growing");
  EXPECT_EQ(run.scene()->page_count(), 7);
  run.tapNamed("left_arrow");
  run.step(4);
  run.shot("turn_backward_mid");
  run.settlePages();
  run.shot("order4_completed");
  run.tapNamed("left_arrow");
  run.settlePages();
  run.shot("order3_open");
  EXPECT_EQ(run.scene()->page_count(), 5);
  for (int i = 0; i < 3; ++i) {
    run.tapNamed("right_arrow");
    run.settlePages();
  }
  run.shot("order6_locked");
  EXPECT_EQ(run.scene()->page_count(), 8);
  run.tapTab(1);
  run.step(6);
  run.shot("riffle_backward");
  run.settlePages();
  EXPECT_EQ(run.scene()->page_count(), 1);
}

}  // namespace

namespace {

// The first completion: the book opens on the order's completed page under the cover, the
// bottle grows, the stamp lands, the screen fades and the reward dialog opens; after it the
// tutorial panels follow one another and the next order of the series is open.
TEST(CatalogFlow, CelebratesTheFirstCompletionOnItsPage) {
  catalogbook::Progress p;
  p.growing = 1;
  p.tutorial = 2;
  CatalogRun run(p);
  run.enterCompleting();
  auto scene = run.scene();
  ASSERT_TRUE(scene);
  EXPECT_TRUE(scene->isComp);
  EXPECT_EQ(scene->page_count(), 3);
  EXPECT_FALSE(scene->header->visible());
  EXPECT_FALSE(scene->getChildByName("selectedBottle")->visible());
  EXPECT_EQ(run.main()->fps, 24);
  run.stepUntil([&] { return scene->clearAnime->phase() == ContentsClearAnime::ANIME_PLAYING; });
  run.step(12);
  run.shot("complete_growing");
  run.stepUntil([&] { return scene->clearAnime->phase() == ContentsClearAnime::ANIME_STAMP; });
  run.step(12);
  run.shot("complete_stamp");
  run.stepUntil([&] { return scene->isFade; });
  EXPECT_EQ(run.main()->fps, 24) << "the rate stays up through the fade";
  run.step(10);
  run.shot("complete_fade");
  run.stepUntil([&] { return scene->_popup_flg == CatalogScene::POPUP_REWARD; });
  EXPECT_EQ(run.main()->fps, 20);
  EXPECT_TRUE(scene->header->visible());
  run.step(16);
  run.shot("complete_reward");
  EXPECT_EQ(run.save().order_no_load(), 0) << "the reward dialog closed the order";
  run.step(60);
  run.press(scene->rewardPop, "toClose");
  run.stepUntil([&] { return scene->_popup_flg == CatalogScene::POPUP_USE_CATALOG; }, 60);
  EXPECT_EQ(scene->contentsStatusList[3], CatalogStatus::ORDER_CAN_SELECT);
  run.press(scene->useCatalogPop, "toClose");
  run.stepUntil([&] { return scene->_popup_flg == CatalogScene::POPUP_SUMMARY; }, 60);
  run.press(scene->summaryPop, "toClose");
  run.stepUntil([&] { return scene->_popup_flg == CatalogScene::POPUP_MILESTONE; }, 60);
  run.press(scene->milestonePop, "toClose");
  run.stepUntil([&] { return scene->_popup_flg == CatalogScene::POPUP_NONE; }, 60);
  EXPECT_EQ(run.main()->so->data.get("tutorial_flg").asInt(), 3);
  run.shot("complete_done");
}

// A completion after the first: the order it unlocks (order 4, whose place needs two completed
// orders below it) is open for the rest of the visit, and the page comes out of the celebration
// looking as it does on the next visit (picture, frame and stamp).
TEST(CatalogFlow, ALaterCompletionLeavesItsPageWholeAndOpensTheOrderItUnlocks) {
  catalogbook::Progress p;
  p.completed = {{1, 2}};
  p.growing = 2;
  CatalogRun run(p);
  run.enterCompleting();
  auto scene = run.scene();
  ASSERT_TRUE(scene);
  ASSERT_EQ(scene->page_count(), 4);
  run.stepUntil([&] { return scene->_popup_flg == CatalogScene::POPUP_REWARD; }, 600);
  run.press(scene->rewardPop, "toClose");
  run.stepUntil([&] { return scene->_popup_flg == CatalogScene::POPUP_NONE; }, 60);
  run.step(2);
  const rt::Rectangle page = run.visiblePage();
  auto celebrated = maintest::picture(run.host().stage());

  for (int i = 0; i < 2; ++i) {
    run.tapNamed("right_arrow");
    run.settlePages();
  }
  ASSERT_EQ(scene->page_count(), 6);
  EXPECT_EQ(scene->current_page, scene->contentsPage) << "order 4 is open, not locked";
  // The next visit, through the footer.
  run.open();
  auto later = run.scene();
  ASSERT_NE(later, scene);
  later->update_page(4);
  run.settlePages();
  ASSERT_EQ(later->current_page, later->contentsClearPage);
  EXPECT_LT(maintest::shareDiffering(*celebrated, *maintest::picture(run.host().stage()), page),
            0.01)
      << "the celebrated page shows what a later visit shows";
}

// An open order is started from its page into the growing screen.
TEST(CatalogFlow, StartsAnOpenOrder) {
  CatalogRun run;
  run.open();
  run.scene()->update_page(3);
  run.settlePages();
  run.tapChild(run.scene()->contentsPage->getChildByName("create_button"));
  run.step(8);
  run.shot("start_dialog");
  ASSERT_EQ(run.scene()->_popup_flg, CatalogScene::POPUP_GROW);
  run.press(run.scene()->growPop, "growStartButton");
  run.app.settle();
  EXPECT_EQ(run.current(), "GameScene");
  EXPECT_EQ(run.save().order_no_load(), 1);
}

// Discarding the growing order for another: the start dialog asks, the discard dialog confirms,
// the notice plays under the blocker and about two seconds later the new order grows.
TEST(CatalogFlow, DiscardsTheGrowingOrderForAnother) {
  catalogbook::Progress p;
  p.growing = 2;
  CatalogRun run(p);
  run.open();
  run.scene()->update_page(3);
  run.settlePages();
  run.tapChild(run.scene()->contentsPage->getChildByName("create_button"));
  run.step(8);
  run.press(run.scene()->growPop, "toClose");  // in the discard form it goes on
  run.stepUntil([&] { return run.scene()->_popup_flg == CatalogScene::POPUP_DISCARD; }, 60);
  run.shot("discard_dialog");
  run.press(run.scene()->discardPop, "discardButton");
  run.stepUntil([&] { return run.scene()->isDiscardAndGrow; }, 60);
  EXPECT_EQ(run.save().order_no_load(), 0) << "no order grows at once";
  run.step(10);
  run.shot("discard_notice");
  const int frames = run.stepUntil([&] { return run.current() == "GameScene"; }, 100);
  EXPECT_GT(frames, 25);
  EXPECT_LT(frames, 45);
  run.app.settle();
  EXPECT_EQ(run.current(), "GameScene");
  EXPECT_EQ(run.save().order_no_load(), 1);
}

}  // namespace

namespace {

// Ten minutes away on the catalog with an order growing: the resume credits the time away
// once, and the next ticks count only the time since.
TEST(CatalogFlow, TimeAwayIsCreditedOnceOnResume) {
  catalogbook::Progress p;
  p.growing = 3;
  CatalogRun run(p);
  run.open();
  auto& clock = *run.main()->statusManager;
  run.host().deactivate();
  run.host().awaySeconds(600);
  const double before = clock._get_seichou_cnt_now();
  run.host().activate();
  run.step();
  const double after = clock._get_seichou_cnt_now();
  // Dry, the bottle stays on the first wet level: 0.2 growth-seconds a second.
  EXPECT_NEAR(after - before, 600 * 0.2, 1e-9) << "ten minutes of growth, once";
  run.step(20);
  EXPECT_NEAR(clock._get_seichou_cnt_now() - after, 0.2, 1e-9)
      << "one second more, not ten minutes";
  EXPECT_EQ(run.current(), "CatalogScene");
}

}  // namespace
