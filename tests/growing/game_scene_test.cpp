// The growing screen played as a player plays it: taps, frames, pinches, suspend and resume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ads/AdManager.h"
#include "ads/InterAdMC.h"
#include "frame/SoundMaster.h"
#include "game_scene_fixture.h"
#include "growing/AsobiPop.h"
#include "growing/CellMenu.h"
#include "growing/ClipUtil.h"
#include "growing/DougaPop.h"
#include "growing/Footer.h"
#include "growing/GrowStartPop.h"
#include "growing/Header.h"
#include "growing/KirifukiMC.h"
#include "growing/KodamaMove.h"
#include "growing/ManualGSummaryPop.h"
#include "growing/NoCatalogPop.h"
#include "growing/OptionPop.h"
#include "growing/OrnamentBase.h"
#include "growing/PlantSeicho.h"
#include "growing/PopRankUp.h"
#include "growing/TamaManager.h"
#include "growing/TerrariumAnime.h"
#include "platform/device/Lifecycle.h"
#include "platform/display/TouchEvent.h"
#include "state/OrderListManager.h"
#include "state/SaveDataKeys.h"

namespace {

using gametest::GameSceneTest;

// The slot of order 1 that holds a flower (order 1: objects in 2, 5, 7, 9, 10; flowers in 3,
// 4, 8), and order 2's tree slot.
constexpr int kFlowerSlot = 3;

// Adds two helpers to the shared scene fixture. The tests enter with an order, a rank and growth
// points, drive the scene by taps and single frames, then read its public state. Slots in
// _secchi_mc are used from 1 to 10.
class GrowingScreen : public GameSceneTest {
 protected:
  // Growth ready and announced: the card shown with its OK live.
  void toCardShown(GameScene& s) {
    // until gives a negative result when the condition is not met in time, so the wait is wrapped
    // in ASSERT_GE with 0. The three conditions together mean the pop's own animation is over and
    // the announcement stands on frame 9.
    ASSERT_GE(until([&] {
                return s.growStartPop->animationStatus == GrowStartPop::NONE &&
                       s.seichou_test->visible() && s.seichou_test->currentFrame() == 9;
              }),
              0);
    frames(2);
  }
  // Presses the figure's tap box rather than the figure, so the tap lands on the area that takes
  // touches. No frame runs here; the caller steps the scene to see what the tap started.
  void tapFigure(GameScene& s, int slot) {
    auto& f = s._terarium->_secchi_mc[static_cast<size_t>(slot)];
    tap(f->tapBox());
  }
};

// ---- the frame's order -------------------------------------------------------------------------

TEST_F(GrowingScreen, TwoTapsBeforeOneFrameOpenOnlyTheLastDialog) {
  auto s = enter(1, 2);
  ASSERT_TRUE(tapOn("header.toHelp"));
  ASSERT_TRUE(tapOn("header.toSetting"));
  // _click_flg holds one request, so the second tap overwrites the first. The two move sounds
  // counted below show that both taps were accepted and only the earlier request was lost.
  EXPECT_EQ(s->_click_flg, GameScene::POPUP_OPTION);
  frames(1);
  EXPECT_EQ(s->_popup_flg, GameScene::POPUP_OPTION);
  // getPopStat reads 0 for a dialog that is closed, 1 while it opens and 2 once it is open, which
  // is why later tests wait for 2 before tapping its close button.
  EXPECT_EQ(s->toOption->getPopStat(), 1);
  EXPECT_EQ(s->toAsobikata->getPopStat(), 0);
  EXPECT_EQ(count(SoundMaster::SE_GAMEN_MOVE), 2);
}

TEST_F(GrowingScreen, APinchInTheFrameDropsTheRequest) {
  auto s = enter(1, 2);
  ASSERT_TRUE(tapOn("header.toHelp"));
  pinch();
  frames(1);
  EXPECT_EQ(s->_popup_flg, GameScene::POPUP_NONE);
  // The request is cleared, not postponed: if it stayed in _click_flg, the dialog would open by
  // itself once the fingers were lifted.
  EXPECT_EQ(s->_click_flg, 0);
  releasePinch();
  frames(1);
  ASSERT_TRUE(tapOn("header.toHelp"));  // the player taps again
  frames(1);
  EXPECT_EQ(s->_popup_flg, GameScene::POPUP_ASOBIKATA);
}

TEST_F(GrowingScreen, ARequestWhileADialogIsOpenIsDroppedAndTheCloseCallbackFreesTheQueue) {
  auto s = enter(1, 2);
  ASSERT_TRUE(tapOn("header.toHelp"));
  frames(1);
  // Writing the flag directly goes around the check in the tap handler, so this covers the second
  // barrier, the frame that throws away a request found while a dialog is open. The handler's own
  // check is tried a few lines below.
  s->_click_flg = GameScene::POPUP_OPTION;  // as the staging or the footer would ask
  frames(1);
  EXPECT_EQ(s->_popup_flg, GameScene::POPUP_ASOBIKATA);
  EXPECT_EQ(s->toOption->getPopStat(), 0);
  s->_MEvent_option();  // a tap while a dialog is open records nothing
  EXPECT_EQ(s->_click_flg, 0);
  ASSERT_GE(until([&] { return s->toAsobikata->getPopStat() == 2; }, 60), 0);
  ASSERT_TRUE(tapOn("toAsobikata._in.toClose"));
  // _popup_flg returns to POPUP_NONE only after the closing has played, and the next request is
  // accepted from then on. The option dialog opening afterwards shows that the queue is free
  // again.
  ASSERT_GE(until([&] { return s->_popup_flg == GameScene::POPUP_NONE; }, 60), 0);
  ASSERT_TRUE(tapOn("header.toSetting"));
  frames(1);
  EXPECT_EQ(s->_popup_flg, GameScene::POPUP_OPTION);
}

TEST_F(GrowingScreen, TheStagingTakes91FramesAndADialogOpenMeanwhilePausesIt) {
  for (bool withDialog : {false, true}) {
    SCOPED_TRACE(withDialog ? "with a dialog" : "alone");
    main()->pro->isSeichoAlert = false;  // the bell each time: the card's OK is not out yet
    auto s = enter(1, 1, 1e6);
    ASSERT_GE(until([&] { return s->plant_seichou->isZeroTime; }), 0);
    frames(3);
    tapFigure(*s, kFlowerSlot);  // growth is ready: the figure starts the staging
    int n = 0, dialogFrames = 0;
    const int start = s->_terrariumAnime->run().animeStatus;
    EXPECT_EQ(start, TerrariumAnime::ANIME_NONE);
    while (s->_popup_flg != GameScene::POPUP_RANKUP && n < 400) {
      if (withDialog && n == 40) s->_MEvent_asobikata();
      const int anime = s->_terrariumAnime->run().currentAnimeIntervalCount;
      const int cnt = s->rank_up_zoom_cnt;
      const bool open = s->_popup_flg != GameScene::POPUP_NONE;
      frames(1);
      ++n;
      if (open) {  // the dialog loop ran in this frame, so the rank-up loop did not
        ++dialogFrames;
        EXPECT_EQ(s->rank_up_zoom_cnt, cnt) << "the staging's count waits";
        EXPECT_EQ(s->_terrariumAnime->run().currentAnimeIntervalCount, anime);
      }
      if (s->toAsobikata->getPopStat() == 2) {
        ASSERT_TRUE(tapOn("toAsobikata._in.toClose"));
      }
      EXPECT_NE(s->rank_up_zoom_no, 0);
    }
    EXPECT_EQ(n, 92 + dialogFrames);  // the tap's frame, then 1 + 30 + 60
    if (withDialog) {
      EXPECT_GT(dialogFrames, 10);
    }
    EXPECT_EQ(count(SoundMaster::SE_PLANT_SEICHO_POP), 1);
    EXPECT_EQ(count(SoundMaster::SE_SMOKE), 3);  // order 1's three flowers
  }
}

// ---- readiness and the rank-up -------------------------------------------------------------

TEST_F(GrowingScreen, AFirstAnnouncementRingsTheBellAndSlidesThePanelOut) {
  // Cleared before entering, because this flag decides between the bell with a sliding panel and
  // the quiet look that the next test covers.
  main()->pro->isSeichoAlert = false;
  auto s = enter(1, 1);
  clock().setKodamaTime(1000000);  // growth becomes ready on the screen
  ASSERT_GE(until([&] { return s->seichoModeStatus == GameScene::SEICHO_TAIKI; }), 0);
  EXPECT_EQ(count(SoundMaster::SE_BELL), 1);
  EXPECT_TRUE(main()->pro->isSeichoAlert);
  // The sprayer panel has moved 500 down out of view. The header goes the other way, to 500 above
  // its place, by the time the rank-up dialog opens.
  EXPECT_DOUBLE_EQ(s->kirifukiMC->y(), s->defaultKirifukisPositonY + 500);
  EXPECT_TRUE(s->_terarium->tamaManager->unableTap);
  toCardShown(*s);
  ASSERT_TRUE(tapOn("seichou_test._in.okButton"));
  EXPECT_EQ(count(SoundMaster::SE_WOOD_BUTTON), 1);
  ASSERT_GE(until([&] { return s->_popup_flg == GameScene::POPUP_RANKUP; }), 0);
  EXPECT_DOUBLE_EQ(s->header->y(), s->defaultHeaderPositionY - 500);
  ASSERT_GE(until([&] { return s->popRankUp->getPopStat() == 2; }, 60), 0);
  ASSERT_TRUE(tapOn("popRankUp._in.toClose"));
  // Closing the dialog is not yet the end: rank_up_zoom_flg falls to 0 once the staging has been
  // wound up, and the stored rank and the alert flag are read only after that.
  ASSERT_GE(until([&] { return s->rank_up_zoom_flg == 0; }, 60), 0);
  EXPECT_EQ(save().order_lv_load(), 2);
  EXPECT_FALSE(main()->pro->isSeichoAlert);
  // The slide back takes eleven frames: the header stands at -500, -450 and so on to -50 in the
  // first ten and lands on its default place in the eleventh, where the mode returns to NO_SEICHO.
  frames(11);
  EXPECT_EQ(s->seichoModeStatus, GameScene::NO_SEICHO);
  EXPECT_DOUBLE_EQ(s->header->y(), s->defaultHeaderPositionY);
  EXPECT_DOUBLE_EQ(s->kirifukiMC->y(), s->defaultKirifukisPositonY);
  EXPECT_FALSE(s->_terarium->tamaManager->unableTap);
  // Only the flowers are checked for the new rank; slots holding other kinds of figures are passed
  // over.
  for (int i = 1; i <= 10; ++i) {
    auto& f = s->_terarium->_secchi_mc[static_cast<size_t>(i)];
    if (f->myShurui == OrnamentBase::FRAME_PLANT) {
      EXPECT_EQ(f->myRank, 2);
    }
  }
}

// The second rank-up of a visit rings the bell again: until the card has shown itself, its OK
// neither shows nor takes a tap (a tap on its spot reaches the figure below, which starts the
// rank-up without the card).
TEST_F(GrowingScreen, TheCardsOkIsOutOfReachWhileTheSecondAnnouncementRings) {
  main()->pro->isSeichoAlert = false;
  auto s = enter(1, 1);
  auto announce = [&] {
    clock().setKodamaTime(1000000);
    ASSERT_GE(until([&] { return s->seichoModeStatus == GameScene::SEICHO_TAIKI; }), 0);
    ASSERT_EQ(s->seichou_test->currentFrame(), GrowStartPop::WAITING_FRAME);
  };
  auto closeRankUpDialog = [&] {
    ASSERT_GE(until([&] { return s->popRankUp->getPopStat() == 2; }), 0);
    ASSERT_TRUE(tapOn("popRankUp._in.toClose"));
    ASSERT_GE(until([&] { return s->seichoModeStatus == GameScene::NO_SEICHO; }), 0);
  };
  ASSERT_NO_FATAL_FAILURE(announce());
  toCardShown(*s);
  ASSERT_TRUE(tapOn("seichou_test._in.okButton"));
  ASSERT_NO_FATAL_FAILURE(closeRankUpDialog());
  ASSERT_EQ(save().order_lv_load(), 2);

  ASSERT_NO_FATAL_FAILURE(announce());
  auto ok = s->growStartPop->okButton;
  EXPECT_FALSE(ok->visible());
  EXPECT_FALSE(taps().getClickFlg(ok));
  const int wood = count(SoundMaster::SE_WOOD_BUTTON);
  ASSERT_GT(ok->getBounds(*ok->stage()).width, 0);
  tap(ok);
  frames(1);
  EXPECT_EQ(count(SoundMaster::SE_WOOD_BUTTON), wood) << "the unseen OK took the tap";
  EXPECT_NE(s->growStartPop->animationStatus, GrowStartPop::CLOSE);
  EXPECT_EQ(s->seichoModeStatus, GameScene::SEICHO_TAIKI) << "the bars slid out for the OK";
  ASSERT_NE(s->rank_up_zoom_no, 0);
  ASSERT_NO_FATAL_FAILURE(closeRankUpDialog());
  EXPECT_EQ(save().order_lv_load(), 3);
}

TEST_F(GrowingScreen, ASecondEntryWithGrowthReadyShowsTheQuietLookAtOnce) {
  main()->pro->isSeichoAlert = true;  // announced on an earlier visit
  auto s = enter(1, 1, 1e6);
  ASSERT_GE(until([&] { return s->plant_seichou->isZeroTime; }), 0);
  // No extra frames are given for a slide: with the alert already set, the scene is found waiting
  // as soon as growth reads as ready, and the OK button is already registered for taps.
  EXPECT_EQ(s->seichoModeStatus, GameScene::SEICHO_TAIKI);
  EXPECT_EQ(s->seichou_test->currentFrame(), 9);
  EXPECT_TRUE(s->seichou_test->visible());
  EXPECT_EQ(count(SoundMaster::SE_BELL), 0);
  EXPECT_TRUE(taps().getClickFlg(s->growStartPop->okButton));
}

TEST_F(GrowingScreen, TheNewRankIsStoredWithItsOwnGrowthPoints) {
  auto s = enter(1, 1, 1e6);
  ASSERT_GE(until([&] { return s->plant_seichou->isZeroTime; }), 0);
  frames(2);
  tapFigure(*s, kFlowerSlot);
  ASSERT_GE(until([&] { return s->popRankUp->getPopStat() == 2; }, 200), 0);
  ASSERT_TRUE(tapOn("popRankUp._in.toClose"));
  ASSERT_GE(until([&] { return s->rank_up_zoom_flg == 0; }, 60), 0);
  // No save point has run: a flush now must pair rank 2 with rank 2's points, not the old ones.
  const rt::Value data = main()->so->data;
  EXPECT_EQ(savekeys::orderLv(data), 2);
  // The points were entered as 1e6 to make rank 1 ready. Left in the store beside rank 2, they
  // would make the next growth step look finished too, so the stored value has to lie below the
  // new step's maximum and agree with the running clock.
  EXPECT_LT(savekeys::orderSeichoPoint(data), clock()._get_seichou_cnt_max());
  EXPECT_DOUBLE_EQ(savekeys::orderSeichoPoint(data), clock()._get_seichou_cnt_now());
}

TEST_F(GrowingScreen, AFigureTappedDuringTheStagingOpensNothing) {
  auto s = enter(1, 1, 1e6);
  ASSERT_GE(until([&] { return s->plant_seichou->isZeroTime; }), 0);
  frames(2);
  tapFigure(*s, kFlowerSlot);
  frames(5);
  // Slot 4 is another flower, which would normally open its label. During the staging it must
  // neither open one nor replace slot 3 as the staged figure.
  tapFigure(*s, 4);
  frames(1);
  EXPECT_EQ(s->cell_open_flg, 0);
  EXPECT_FALSE(s->ornament_copy->visible());
  EXPECT_EQ(s->rank_up_zoom_no, kFlowerSlot);
}

// Order 1 rewards an object; order 4 a tree and a flower.
TEST_F(GrowingScreen, RankFiveOpensNoDialogShowsTheCompletedLookAndUnlocksTheRewards) {
  for (int order : {1, 4}) {
    SCOPED_TRACE(order);
    auto s = enter(order, 4, 1e6);
    auto rewards = OrderListManager::forOrder(pro(), order);
    auto unlocked = [&](int i) {
      const int kind = rewards.get_obj_shuruis[static_cast<size_t>(i)];
      const int no = rewards.get_obj_patterns[static_cast<size_t>(i)];
      rt::Value list = kind == 1   ? save().sorting_wood_list_load()
                       : kind == 2 ? save().sorting_flower_list_load()
                                   : save().sorting_obj_list_load();
      int n = 0;
      for (size_t k = 1; k < list.length(); ++k) n += list.at(k).asInt() == no;
      return n;
    };
    ASSERT_GT(rewards.rewardCount(), 0);
    for (int i = 1; i <= rewards.rewardCount(); ++i) ASSERT_EQ(unlocked(i), 0) << "reward " << i;
    ASSERT_GE(until([&] { return s->plant_seichou->isZeroTime; }), 0);
    frames(2);
    int slot = 2;
    while (s->_terarium->_secchi_mc[static_cast<size_t>(slot)]->myShurui ==
           OrnamentBase::FRAME_NONE)
      ++slot;
    tapFigure(*s, slot);
    ASSERT_GE(until([&] { return count(SoundMaster::SE_COMPLETE) == 1; }, 200), 0);
    frames(1);
    EXPECT_EQ(save().order_lv_load(), 5);
    EXPECT_EQ(s->_popup_flg, GameScene::POPUP_NONE);
    EXPECT_EQ(s->popRankUp->getPopStat(), 0);
    EXPECT_TRUE(s->completeButton->visible());
    EXPECT_LT(s->completeButton->currentFrame(), s->completeButton->totalFrames())
        << "reaching rank 5 plays the button's appearing";
    EXPECT_TRUE(s->kirakira->visible());
    EXPECT_FALSE(s->kirifukiMC->visible());
    // The order's rewards are unlocked once.
    for (int i = 1; i <= rewards.rewardCount(); ++i) EXPECT_EQ(unlocked(i), 1) << "reward " << i;
    frames(11);
    EXPECT_DOUBLE_EQ(s->_terarium->tamaManager->alpha(), 0);
    EXPECT_TRUE(s->_terarium->tamaManager->unableTap);
  }
}

// ---- the label and the camera ----------------------------------------------------------------

TEST_F(GrowingScreen, ALabelBringsAFlowerTo2Point5AndATreeTo2) {
  auto s = enter(2, 3);  // order 2: a tree in slot 1
  ASSERT_EQ(s->_terarium->_secchi_mc[1]->myShurui, OrnamentBase::FRAME_WOOD);
  int flower = 0;
  // Stops at the first flower found, so the test does not depend on which slot order 2 gives it.
  // Slot 1 is left out because the tree stands there.
  for (int i = 2; i <= 10 && !flower; ++i)
    if (s->_terarium->_secchi_mc[static_cast<size_t>(i)]->myShurui == OrnamentBase::FRAME_PLANT)
      flower = i;
  ASSERT_GT(flower, 0);
  tapFigure(*s, flower);
  frames(1);
  EXPECT_EQ(s->cell_open_flg, 2);
  EXPECT_TRUE(s->ornament_copy->visible());
  EXPECT_FALSE(s->cellMenu->visible()) << "hidden until the camera arrives";
  ASSERT_GE(until([&] { return s->camera.moveAssistFlg == 0; }, 20), 0);
  EXPECT_NEAR(s->multiDraggable->scaleX(), 2.5, 1e-9);
  EXPECT_TRUE(s->cellMenu->visible());
  // The tree from 2.5 goes back to 2.0; its foot lands at the label's height.
  tapFigure(*s, 1);
  ASSERT_GE(until([&] { return s->camera.moveAssistFlg == 0 && s->cell_open_flg == 2; }, 20), 0);
  EXPECT_NEAR(s->multiDraggable->scaleX(), 2.0, 1e-9);
  // Called directly, and the label closes at once: both expectations hold without a frame being
  // run.
  s->_MEvent_back();  // a tap on the background
  EXPECT_EQ(s->cell_open_flg, 0);
  EXPECT_FALSE(s->cellMenu->visible());
}

TEST_F(GrowingScreen, TheBellBringsTheBottleToTheDefaultViewInFourOrEightSteps) {
  auto s = enter(1, 2);
  s->multiDraggable->setX(-300);
  // From here the bottle has to travel right and down to reach its place at 330, 767, which is the
  // direction that gets eight steps when the distance is long.
  s->multiDraggable->setY(-400);  // the bottle far up and left: a long move down and right
  ASSERT_TRUE(tapOn("header.notice._bell"));
  EXPECT_EQ(count(SoundMaster::SE_BELL), 1);
  EXPECT_EQ(s->camera.loop_num, 8);
  // Eight frames move the bottle and the ninth finishes the move, which is the one where
  // moveAssistFlg reads 2. One frame fewer would find the camera still stepping.
  frames(9);
  EXPECT_EQ(s->camera.moveAssistFlg, 2);
  auto p = s->_terarium->localToGlobal({0, 0});
  EXPECT_NEAR(p.x, 330, 1e-6);
  EXPECT_NEAR(p.y, 767, 1e-6);
  // Only x is shifted, so the way back runs purely to the left, and a move without a long part to
  // the right or down takes four steps.
  s->multiDraggable->setX(s->multiDraggable->x() + 300);  // now down and right of its place
  ASSERT_TRUE(tapOn("header.notice._bell"));
  EXPECT_EQ(s->camera.loop_num, 4);
}

// ---- spirits ------------------------------------------------------------------------------------

TEST_F(GrowingScreen, ABurstSpiritAddsFiveGrowthSecondsAndShowsTheTimeDown) {
  auto s = enter(1, 2, 0, 3, [&] { save().secchi_kodama_save(3); });
  ASSERT_EQ(s->_terarium->tamaManager->outCount(), 3);
  const double before = clock()._get_seichou_cnt_now();
  ASSERT_TRUE(tapOn("multiDraggable.zoomMc._terarium.tamaManager.kodama1"));
  ASSERT_GE(until([&] { return s->decreasePoint->visible(); }, 80), 0);
  EXPECT_GE(clock()._get_seichou_cnt_now() - before, 5.0);
  // The burst adds 5, and growth also ticks on while the spirit's animation plays. At 20 frames a
  // second a few seconds can pass before the time is shown, so a gain of 5 up to just under 8 is
  // accepted.
  EXPECT_LT(clock()._get_seichou_cnt_now() - before, 5.0 + 3);  // plus the ticks meanwhile
  EXPECT_EQ(s->_terarium->tamaManager->outCount(), 2);
}

// Thirty spirits out, at homes drawn anew a few times, on each bottle kind: every one hovers
// whole on the screen, between the top bar and the sprayer panel and clear of the bell, so a
// touch on it reaches the spirit and nothing else.
TEST_F(GrowingScreen, SpiritsHoverWholeAndClearOfEveryControl) {
  for (int kind = 1; kind <= 5; ++kind) {
    SCOPED_TRACE(kind);
    auto s = enter((kind - 1) * 10 + 1, 2, 0, 3, [&] { save().secchi_kodama_save(30); });
    auto& tama = *s->_terarium->tamaManager;
    const auto stage = s->stage();
    const rt::Rectangle screen{0, 0, 640, 1120};
    const rt::Rectangle bar = s->header->getChildByName("_status_mc")->getBounds(*stage);
    const rt::Rectangle bell = s->_bell->getBounds(*stage);
    const double panelTop = s->kirifukiMC->getBounds(*stage).top();
    for (int layout = 0; layout < 4; ++layout) {
      if (layout > 0) {
        save().secchi_kodama_save(30);
        s->_terarium->updateTamaCount();
      }
      ASSERT_EQ(tama.outCount(), 30);
      for (int f = 0; f < 4; ++f) {
        frames(10);  // bobbing
        for (int i = 1; i <= TamaManager::TAMA_MAX; ++i) {
          rt::Rectangle b = tama.spirit(i)->getBounds(*stage);
          b.inflate(2, 2);  // its touch circle reaches a little beyond its glow
          ASSERT_TRUE(screen.containsRect(b)) << "spirit " << i << " at " << b.x << "," << b.y;
          EXPECT_GE(b.top(), bar.bottom()) << "spirit " << i << " under the top bar";
          EXPECT_LE(b.bottom(), panelTop) << "spirit " << i << " under the sprayer panel";
          EXPECT_FALSE(b.intersects(bell)) << "spirit " << i << " under the bell";
        }
      }
    }
  }
}

// ---- completion --------------------------------------------------------------------------------

TEST_F(GrowingScreen, EnteringAtRankFiveShowsTheCompletedLookWithoutTheAppearing) {
  auto s = enter(12, 5);
  EXPECT_TRUE(s->completeButton->visible());
  EXPECT_EQ(s->completeButton->currentFrame(), s->completeButton->totalFrames());
  EXPECT_TRUE(s->kirakira->visible());
  EXPECT_FALSE(s->_terarium->tamaManager->visible());
  EXPECT_FALSE(s->kirifukiMC->visible());
  EXPECT_EQ(s->header->barAnimationState(), Header::FINISH_ANIMATION);
}

TEST_F(GrowingScreen, ThePhotoChangesToTheCatalogExactlyOnceWithoutAds) {
  auto s = enter(12, 5);
  // Read before the tap, so the later comparison shows that this scene change did not move the
  // counter, whatever value it started with.
  const int counted = main()->adManager->interAdMC->kirikaeCntNow;
  ASSERT_TRUE(tapOn("completeButton"));
  EXPECT_TRUE(s->completeButton->visible()) << "until the photo opens";
  frames(1);
  EXPECT_EQ(s->_popup_flg, GameScene::POPUP_FINAL_FLASH);
  EXPECT_FALSE(s->completeButton->visible());
  ASSERT_GE(until([&] { return s->sceneChanges() > 0; }, 60), 0);
  EXPECT_EQ(main()->sceneController->targetName(), "CatalogScene");
  // Runs well past the change so that a second request, or a second shutter sound, would have time
  // to show. The test's own pointer keeps the left scene alive, so its counter can still be read.
  frames(40);
  EXPECT_EQ(s->sceneChanges(), 1);
  EXPECT_EQ(count(SoundMaster::SE_SHUTTER), 1);
  EXPECT_TRUE(main()->pro->isComplete || run->current() == "CatalogScene");
  EXPECT_EQ(clock()._nextScene, StatusManager::SCENE_CATALOG);
  EXPECT_EQ(main()->adManager->interAdMC->kirikaeCntNow, counted);
  EXPECT_EQ(run->current(), "CatalogScene");
}

TEST_F(GrowingScreen, ACompleteTapDroppedByAPinchLeavesTheButtonToTapAgain) {
  auto s = enter(12, 5);
  ASSERT_TRUE(tapOn("completeButton"));
  pinch();
  frames(1);
  releasePinch();
  EXPECT_EQ(s->_popup_flg, GameScene::POPUP_NONE);
  // The button is hidden by the photo's opening and not by the tap. If the tap hid it, a request
  // dropped by a pinch would leave the player without a way to the photo.
  EXPECT_TRUE(s->completeButton->visible());
  frames(1);
  ASSERT_TRUE(tapOn("completeButton"));
  frames(1);
  EXPECT_EQ(s->_popup_flg, GameScene::POPUP_FINAL_FLASH);
}

// ---- the first put-down ------------------------------------------------------------------------

TEST_F(GrowingScreen, TheFirstPutDownOpensTheSummaryEvenUnderAPinch) {
  auto s = enter(
      1, 1, 0, /*tutorial=*/1,
      [&] {
        main()->pro->isPutBottleAnimation = true;
        main()->so->data.set("isTutorialWet", true);
      },
      0);
  // A pinch in every frame of the put-down's end.
  int n = 0;
  // The pinch is released after each frame and set again before the next, so whichever frame ends
  // the put-down has a pinch in it. The limit of 100 ends the loop if the put-down never finishes,
  // and the assertion after it reports that.
  while (main()->pro->isPutBottleAnimation && n < 100) {
    pinch();
    frames(1);
    releasePinch();
    ++n;
  }
  ASSERT_FALSE(main()->pro->isPutBottleAnimation);
  EXPECT_EQ(main()->so->data.get("tutorial_flg").asInt(), 2);
  EXPECT_EQ(count(SoundMaster::SE_HOKAN), 1);
  // A request made by a tap is dropped under a pinch, but this dialog must open anyway: the
  // put-down happens once, so the player would have no way to ask for it again.
  EXPECT_EQ(s->_popup_flg, GameScene::POPUP_SUMMARY);
  // The mode stays at PUT_ANIMATION while the summary is open, so the spirits' fade waits for the
  // dialog to close.
  EXPECT_EQ(s->seichoModeStatus, GameScene::PUT_ANIMATION);
  ASSERT_TRUE(s->tutorialPop);
  EXPECT_FALSE(s->tutorialPop->visible());
  // summyPop is tested for null first because it may not have been created yet when the wait
  // begins.
  ASSERT_GE(until([&] { return s->summyPop && s->summyPop->getPopStat() == 2; }, 60), 0);
  ASSERT_TRUE(tapOn("summyPop._in.toClose"));
  ASSERT_GE(until([&] { return s->_popup_flg == GameScene::POPUP_NONE; }, 60), 0);
  EXPECT_TRUE(s->tutorialPop->visible());
}

TEST_F(GrowingScreen, ALaterPutDownFadesTheSpiritsInWithoutTheSummary) {
  auto s = enter(
      21, 1, 0, 3,
      [&] {
        main()->pro->isPutBottleAnimation = true;
        save().secchi_kodama_save(4);
      },
      0);
  ASSERT_GE(until([&] { return !main()->pro->isPutBottleAnimation; }, 60), 0);
  // The first fade step falls in the same frame that ends the put-down. Nine more frames bring 0.1
  // up to 1 and the tenth ends the mode and makes the spirits touchable.
  EXPECT_DOUBLE_EQ(s->_terarium->tamaManager->alpha(), 0.1);
  frames(10);
  EXPECT_EQ(s->seichoModeStatus, GameScene::NO_SEICHO);
  EXPECT_DOUBLE_EQ(s->_terarium->tamaManager->alpha(), 1);
  EXPECT_FALSE(s->_terarium->tamaManager->unableTap);
  EXPECT_EQ(count(SoundMaster::SE_HOKAN), 0);
  EXPECT_EQ(count(SoundMaster::SE_PUT), 1);
  EXPECT_EQ(s->_popup_flg, GameScene::POPUP_NONE);
}

// ---- video tickets -----------------------------------------------------------------------------

TEST_F(GrowingScreen, AVideoRewardAfterTheDialogClosedPaysAndLeavesTheQueueFree) {
  auto fake = installFakeVideo();
  // These reports are played back after the start of the video. The viewed report, which the
  // reward depends on, comes last, when the dialog has already given way to POPUP_DOUGA_START.
  fake->afterPlay = {rt::FakeVideoNetwork::started(0), rt::FakeVideoNetwork::finished(0),
                     rt::FakeVideoNetwork::viewed(3)};
  auto s = enter(1, 2);
  const int tickets = save().ticket_cnt_load();
  ASSERT_TRUE(tapOn("footer.toDouga"));
  ASSERT_GE(until([&] { return s->toDouga->getPopStat() == 2; }, 60), 0);
  ASSERT_TRUE(tapOn("toDouga._in.toPlay"));
  ASSERT_GE(until([&] { return s->_popup_flg == GameScene::POPUP_DOUGA_START; }, 60), 0);
  ASSERT_GE(until([&] { return save().ticket_cnt_load() == tickets + 10; }, 60), 0);
  frames(3);
  EXPECT_EQ(s->_popup_flg, GameScene::POPUP_NONE);
  EXPECT_FALSE(s->toDouga->visible());
  ASSERT_TRUE(tapOn("header.toHelp"));  // nothing swallows the taps
  frames(1);
  EXPECT_EQ(s->_popup_flg, GameScene::POPUP_ASOBIKATA);
  EXPECT_EQ(cliputil::textIn(*s->footer, "toDouga.ticket_cnt_text"),
            "×" + std::to_string(tickets + 10));
}

TEST_F(GrowingScreen, AVideoWatchedAfterTheScreenWasLeftPaysIntoTheStore) {
  auto fake = installFakeVideo();
  fake->afterPlay = {rt::FakeVideoNetwork::started(0)};
  auto s = enter(1, 2);
  const int tickets = save().ticket_cnt_load();
  ASSERT_TRUE(tapOn("footer.toDouga"));
  ASSERT_GE(until([&] { return s->toDouga->getPopStat() == 2; }, 60), 0);
  ASSERT_TRUE(tapOn("toDouga._in.toPlay"));
  ASSERT_GE(until([&] { return s->_popup_flg == GameScene::POPUP_DOUGA_START; }, 60), 0);
  std::weak_ptr<GameScene> old = s;
  s.reset();
  // A long absence returns to the title; the video reports its end afterwards.
  away(1000);
  run->settle();
  fake->reportViewed(30, 30);
  fake->reportFinished();
  frames(5);
  EXPECT_EQ(run->current(), "TitleScene");
  EXPECT_TRUE(old.expired());
  EXPECT_EQ(save().ticket_cnt_load(), tickets + 10);
}

// A video watched while the device's clock ran a day ahead: once the clock is right again, the
// wait runs 20 minutes from the moment the dialog first showed it, whatever the player does
// meanwhile: closing and reopening, ten minutes away, a new launch.
TEST_F(GrowingScreen, AClockSetBackUnlocksTheVideoTwentyMinutesAfterTheWaitFirstShowed) {
  auto fake = installFakeVideo();
  auto s = enter(1, 2, 0, 3, [&] {
    main()->so->data.set("douga_backTime", clock()._get_timer() + 24 * 3600000.0);
  });
  double firstShown = 0;
  struct Shown {
    int seconds;  // the countdown in seconds, -1 once the video is ready
    int want;     // 20 minutes from the first showing, at this moment
  };
  auto open = [&] {
    EXPECT_TRUE(tapOn("footer.toDouga"));
    EXPECT_GE(until([&] { return s->toDouga->getPopStat() == 2; }, 60), 0);
    const double now = clock()._get_loop_timer();
    if (firstShown == 0) firstShown = now;
    auto play = std::dynamic_pointer_cast<rt::MovieClip>(s->toDouga->button("toPlay"));
    const bool ready = play->currentFrame() == 1;
    EXPECT_EQ(taps().getClickFlg(play), ready);
    Shown shown{-1, static_cast<int>(std::ceil((1200000 - (now - firstShown)) / 1000))};
    if (!ready)
      shown.seconds = std::stoi(cliputil::textIn(*play, "_min")) * 60 +
                      std::stoi(cliputil::textIn(*play, "_sec"));
    EXPECT_TRUE(tapOn("toDouga._in.toClose"));
    EXPECT_GE(until([&] { return s->_popup_flg == GameScene::POPUP_NONE; }, 60), 0);
    return shown;
  };
  auto awayFor = [&](int seconds) {
    away(seconds);
    frames(2);
    ASSERT_EQ(run->current(), "GameScene");
  };
  // The wait shown, and about how many minutes that is.
  auto expectLeft = [&](int minutes) {
    const Shown shown = open();
    EXPECT_NEAR(shown.seconds, shown.want, 1);
    EXPECT_NEAR(shown.seconds, minutes * 60, 20);
  };

  expectLeft(20);
  expectLeft(20);  // reopened at once
  awayFor(600);
  expectLeft(10);

  // A new launch five minutes later.
  const double wallAtExit = clock()._get_timer();
  run->host->exiting();
  s.reset();
  run.reset();
  run = std::make_unique<maintest::AppRun>(dir.path(), "linux", wallAtExit + 300000);
  run->toTitle();
  fake = installFakeVideo();
  run->tapAnywhere();
  run->settle();
  frames(12);
  ASSERT_EQ(run->current(), "GameScene");
  s = scene();
  expectLeft(5);
  awayFor(300);
  EXPECT_EQ(open().seconds, -1) << "the wait is over";
}

// ---- suspend and resume ----------------------------------------------------------------------

TEST_F(GrowingScreen, FramesThatRanThroughASuspendAreNotCaughtUpAgain) {
  auto s = enter(1, 2);
  frames(20);
  // Only the scene is told about the suspend; the host stays active, so the following 200 frames
  // go on adding growth. The resume must then add nothing, or those 10 seconds would count twice.
  s->_chudan();  // the suspend a rewarded video's start raises on iOS: frames keep running
  frames(200);   // 10 s, ticked frame by frame
  const double ticked = clock()._get_seichou_cnt_now();
  s->_active();
  EXPECT_DOUBLE_EQ(clock()._get_seichou_cnt_now(), ticked);
}

// A resume catches up a whole second away or more: spirits (one per 5 s), rebuilt at new homes,
// and the credit flushed at once; under a second away nothing changes and nothing is written.
TEST_F(GrowingScreen, AResumeCatchesUpAWholeSecondAwayAndPutsTheCreditOnTheDevice) {
  struct Case {
    double away;
    int spirits;
    bool caughtUp;
  };
  for (const Case c : {Case{0.5, 0, false}, Case{60, 12, true}}) {
    SCOPED_TRACE(c.away);
    auto s = enter(1, 2, 0, 3, [&] { save().secchi_kodama_save(0); });
    const auto spirit = s->_terarium->tamaManager->spirit(1);
    run->host->deactivate();
    const int writes = main()->so->loaded_iterator;
    run->host->awaySeconds(c.away);
    run->host->activate();
    frames(1);
    EXPECT_EQ(run->current(), "GameScene");
    EXPECT_EQ(s->_terarium->tamaManager->outCount(), c.spirits);
    EXPECT_EQ(s->_terarium->tamaManager->spirit(1) != spirit, c.caughtUp) << "rebuilt";
    EXPECT_EQ(main()->so->loaded_iterator - writes, c.caughtUp ? 1 : 0) << "flushes";
    EXPECT_EQ(savekeys::kodamaCount(onDevice()), c.spirits);
  }
}

// Leaving for the catalog saves the visit, so the catalog's own catch-up credits only the
// moment since, not the visit's 30 s again.
TEST_F(GrowingScreen, LeavingForTheCatalogCountsTheVisitOnce) {
  auto s = enter(1, 2, 0, 3, [&] {
    save().secchi_kodama_save(0);
    save().wet_lv_save(1);
    clock().wet_time_limit = 0;
  });
  frames(600);  // 30 s at level 1: 6 growth-seconds, 6 spirits
  const double growth = clock()._get_seichou_cnt_now();
  const int spirits = s->_terarium->tamaManager->outCount();
  ASSERT_NEAR(growth, 6, 0.5);
  ASSERT_GE(spirits, 5);
  ASSERT_TRUE(tapOn("footer.toCatalog"));
  run->settle();
  frames(2);
  ASSERT_EQ(run->current(), "CatalogScene");
  EXPECT_NEAR(clock()._get_seichou_cnt_now(), growth, 0.2 * 2);  // two seconds' worth at most
  EXPECT_EQ(save().secchi_kodama_load(), spirits);
}

// ---- no order and bad input ----------------------------------------------------------------

TEST_F(GrowingScreen, WithoutAnOrderTheNoticeShowsAndNothingGrows) {
  auto s = enter(0, 0);
  EXPECT_TRUE(s->noBottlePop->visible());
  EXPECT_EQ(s->noBottlePop->currentFrame(), 1);
  EXPECT_FALSE(s->kirifukiMC->visible());
  EXPECT_FALSE(s->_terarium->current_bottle->visible());
  EXPECT_FALSE(taps().getClickFlg(s->toKirihuki));
  // Sixty frames are three seconds, enough for the once-a-second readiness check to come round,
  // and it must still not report growth as ready.
  frames(60);
  EXPECT_FALSE(s->plant_seichou->isZeroTime);
  ASSERT_TRUE(tapOn("header.toHelp"));  // the bars and dialogs work as usual
  frames(1);
  EXPECT_EQ(s->_popup_flg, GameScene::POPUP_ASOBIKATA);
}

TEST_F(GrowingScreen, AHostileStoreOpensAClampedScreen) {
  auto& d = main()->so->data;
  // The hook writes raw values into the store, past the save functions, to stand for a damaged
  // save. Order 51 reads as no order, so the notice shows in place of a bottle.
  auto s = enter(0, 0, 0, 3, [&] {
    d.set("order_no", 51);
    d.set("kodamaCount", 500);
  });
  EXPECT_EQ(s->orderNo(), 0);
  EXPECT_TRUE(s->noBottlePop->visible());
  s = enter(0, 0, 0, 3, [&] {
    d.set("order_no", 12);
    d.set("order_lv", 9);
    d.set("kodamaCount", 500);
  });
  EXPECT_EQ(s->orderNo(), 12);
  EXPECT_TRUE(s->completeButton->visible()) << "rank 9 reads as the top rank";
  // A completed bottle hides its spirits, so they are made visible before counting. The stored 500
  // is cut to 30.
  s->_terarium->tamaManager->setVisible(true);
  EXPECT_EQ(s->_terarium->tamaManager->outCount(), 30);
  // Text in place of numbers reads as no order, and a negative spirit count reads as 0. The frames
  // that follow check that the screen also keeps running on such values.
  s = enter(0, 0, 0, 3, [&] {
    d.set("order_no", "x");
    d.set("order_lv", "abc");
    d.set("kodamaCount", -7);
  });
  frames(40);
  EXPECT_EQ(s->orderNo(), 0);
  EXPECT_EQ(s->_terarium->tamaManager->outCount(), 0);
}

TEST_F(GrowingScreen, TheFooterRefusalOpensTheNoticeAndIsSwallowedByAnOpenDialog) {
  auto s = enter(1, 2, 0, 2);
  ASSERT_TRUE(tapOn("footer.toCatalog"));
  frames(1);
  EXPECT_EQ(s->_popup_flg, GameScene::POPUP_NO_CATALOG);
  ASSERT_GE(until([&] { return s->noCatalogPop->getPopStat() == 2; }, 60), 0);
  // Pressed through the footer directly, since the open dialog is in front of it. Had the refusal
  // been kept, the notice would open again in the three frames after closing.
  s->footer->pressSceneButton(Footer::SCENE_NO_COLLECTION);  // a refusal while it is open
  ASSERT_TRUE(tapOn("noCatalogPop._in.toClose"));
  ASSERT_GE(until([&] { return s->_popup_flg == GameScene::POPUP_NONE; }, 60), 0);
  frames(3);
  EXPECT_EQ(s->_popup_flg, GameScene::POPUP_NONE);
}

}  // namespace
