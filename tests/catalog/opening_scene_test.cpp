// The first-run opening played as a player plays it, from a fresh data folder: the box's taps,
// the series choice, the order dialog and the start of the first order.

#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "ads/InterAdMC.h"
#include "catalog/BottleBuyScene.h"
#include "catalog/GrowPop.h"
#include "catalog_fixture.h"
#include "frame/SoundMaster.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/TextField.h"
#include "state/MyFileObject.h"
#include "state/Pro.h"
#include "state/SaveDataKeys.h"
#include "state/StatusManager.h"

using catalogtest::intAt;
using catalogtest::OpeningRun;
using catalogtest::pairsOf;
using maintest::DataDir;

namespace {

int talkLine(BottleBuyScene& s) {
  auto t = std::dynamic_pointer_cast<rt::MovieClip>(rt::findByPath(s, "talkMC.talkAria.talkText"));
  return t ? t->currentFrame() : -1;
}

TEST(OpeningScene, FirstRunGoesFromTheTitleToTheFirstOrderGrowing) {
  DataDir dir;
  double leftAt = 0;
  {
    OpeningRun run(dir.path());
    run.toTitle();
    run.main()->so->data.set("musicNo", 3);
    ASSERT_NO_FATAL_FAILURE(run.toOpening());
    EXPECT_EQ(run.main()->soundMaster->mySoundManager.nowBGM, "main1")
        << "the opening plays the first track whatever the saved choice";
    ASSERT_NO_FATAL_FAILURE(run.openBook());
    EXPECT_EQ(talkLine(*run.scene()), 5);

    // Series 3 offers order 21; cancelling keeps the series buttons live.
    ASSERT_NO_FATAL_FAILURE(run.chooseSeries(3));
    auto pop = run.scene()->growPop();
    EXPECT_EQ(pop->orderNo, 21);
    EXPECT_EQ(pop->bottleNo, 3);
    auto title =
        std::dynamic_pointer_cast<rt::TextField>(rt::findByPath(*pop, "_in.titleTexts.titleText"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), run.main()->pro->orderRow(21)[Pro::ORDER_NO_NAME].text());
    run.player().tap(rt::findByPath(*pop, "_in.toClose"));
    ASSERT_GE(run.player().stepUntil([&] { return run.scene()->_popup_flg == 0; }), 0);
    EXPECT_EQ(savekeys::plainInt(run.main()->so->data, "tutorial_flg"), 0)
        << "a cancelled dialog writes nothing";

    ASSERT_NO_FATAL_FAILURE(run.chooseSeries(5));
    EXPECT_EQ(pop->orderNo, 41);
    const int counted = run.main()->adManager->interAdMC->kirikaeCntNow;
    run.player().tap(rt::findByPath(*pop, "_in.growStartButton"));
    leftAt = run.main()->statusManager->_get_timer();
    EXPECT_EQ(run.main()->sceneController->targetName(), "GameScene");
    EXPECT_EQ(run.main()->adManager->interAdMC->kirikaeCntNow, counted)
        << "the very first start changes screen without ads";
    EXPECT_TRUE(run.main()->pro->isPutBottleAnimation);
    run.settle();
    EXPECT_EQ(run.current(), "GameScene");
    EXPECT_EQ(run.main()->statusManager->_get_sonzai_plant_cnt(), 1) << "the clock grows order 41";
    // The clock was set to the order just started: ten seconds on the growing screen grow it by
    // two growth-seconds, the first wet level's 0.2 a second.
    const double grown = run.main()->statusManager->_get_seichou_cnt_now();
    run.host->step(200);
    EXPECT_NEAR(run.main()->statusManager->_get_seichou_cnt_now() - grown, 2.0, 1e-6);
  }
  rt::Value stored = flowtest::reopenMainStore(dir.path());
  EXPECT_EQ(savekeys::plainInt(stored, "tutorial_flg"), 1);
  EXPECT_EQ(savekeys::orderNo(stored), 41);
  EXPECT_EQ(savekeys::orderLv(stored), 1);
  EXPECT_EQ(savekeys::orderSeichoPoint(stored), 0);
  EXPECT_EQ(intAt(stored.get("collection_bottles"), 5, 1), 1);
  EXPECT_EQ(pairsOf(stored.get("sort_collection_bottles"), 5, 1), 1);
  EXPECT_EQ(pairsOf(stored.get("sort_collection_bottles"), 3, 1), 0) << "the cancelled series";
  double back = 0;
  ASSERT_TRUE(savekeys::backPlayTime(stored, &back));
  EXPECT_EQ(back, leftAt) << "the clock base is the moment the opening was left";
}

TEST(OpeningScene, TapsDuringTheAnimationsAreIgnored) {
  DataDir dir;
  OpeningRun run(dir.path());
  run.toTitle();
  run.leaveTitle();
  ASSERT_EQ(run.current(), "BottleBuyScene");
  auto scene = run.scene();
  auto box = scene->opBox();
  // Until the first balloon has stopped the box is not live.
  ASSERT_EQ(scene->animationStatus, BottleBuyScene::START_ANIMATION);
  run.player().tap(box);
  EXPECT_EQ(scene->animationStatus, BottleBuyScene::START_ANIMATION);
  ASSERT_GE(run.player().stepUntil([&] { return scene->animationStatus == BottleBuyScene::NONE; }),
            0);
  EXPECT_EQ(box->currentFrame(), 1);

  // Taps while the box is put down and while the balloon replays count for nothing: the fourth
  // tap is the one that finds the box on its last frame.
  run.player().tap(box);
  ASSERT_EQ(scene->animationStatus, BottleBuyScene::OP_ANIMATION);
  run.player().tap(box);
  run.host->step(3);
  run.player().tap(box);
  ASSERT_GE(run.player().stepUntil(
                [&] { return scene->animationStatus == BottleBuyScene::TALK_ANIMATION; }),
            0);
  EXPECT_EQ(box->currentFrame(), 14);
  run.player().tap(box);
  ASSERT_GE(run.player().stepUntil([&] { return scene->animationStatus == BottleBuyScene::NONE; }),
            0);
  EXPECT_EQ(box->currentFrame(), 14);
  EXPECT_EQ(talkLine(*scene), 2);
  ASSERT_NO_FATAL_FAILURE(run.tapBoxAndWait());
  EXPECT_EQ(box->currentFrame(), 15);
  ASSERT_NO_FATAL_FAILURE(run.tapBoxAndWait());
  EXPECT_EQ(box->currentFrame(), 16);
  EXPECT_EQ(talkLine(*scene), 4);

  // The fourth tap opens the book; the series show at once but are live only 28 frames later.
  run.player().tap(box);
  ASSERT_EQ(scene->animationStatus, BottleBuyScene::OPEN_BOOK);
  auto button = scene->bottleButton(2);
  ASSERT_TRUE(button && button->visible());
  run.host->step(10);
  run.player().tap(button);
  run.host->step(17);
  EXPECT_EQ(scene->animationStatus, BottleBuyScene::OPEN_BOOK);
  EXPECT_EQ(scene->growPop()->getPopStat(), 0)
      << "a series tapped during the opening book does nothing";
  run.host->step();
  EXPECT_EQ(scene->animationStatus, BottleBuyScene::SELECT_BOTTLE) << "live on the 28th frame";
  EXPECT_FALSE(box->visible());
  run.player().tap(button);
  run.host->step();
  EXPECT_EQ(scene->growPop()->getPopStat(), 1) << "the dialog opens on the next frame";
  EXPECT_EQ(scene->growPop()->orderNo, 11);
  // A second series while the dialog is open is dropped: the backdrop takes the tap.
  run.player().tap(scene->bottleButton(4));
  run.host->step();
  EXPECT_EQ(scene->growPop()->orderNo, 11);
}

}  // namespace
