// The growing screen's bars, sprayer and dialogs played as a player plays them: taps on the
// screen's own buttons, frames on the virtual clock, a recording video network.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/SceneNames.h"
#include "frame/SoundMaster.h"
#include "game_scene_fixture.h"
#include "growing/ClipUtil.h"
#include "growing/DougaFlow.h"
#include "growing/DougaPop.h"
#include "growing/Footer.h"
#include "growing/Header.h"
#include "growing/KeepUpPop.h"
#include "growing/KirifukiMC.h"
#include "growing/NoCatalogPop.h"
#include "growing/OptionPop.h"
#include "growing/SandClockAnimation.h"

namespace {

using cliputil::clipAt;
using cliputil::textIn;
using rt::FakeVideoNetwork;

// Drives the real screen through tapOn and checks both what it shows and what it stores. Time
// moves only when a test runs frames, at 20 to the second: 180 frames are 9 s and 12 frames are
// 0.6 s.
class PlayingTheGrowingScreen : public gametest::GameSceneTest {
 protected:
  // Returns the number printed on the screen rather than the stored water value, so a test that
  // compares it also covers the refresh of the text.
  std::string sprays(GameScene& s) { return textIn(*s.kirifukiMC, "suiryouChecker.kaisu"); }
  // Runs no frame, so repeated calls land at the same instant of the clock. The result of tapOn is
  // dropped, because some tests spray on purpose when nothing should happen.
  void spray() { tapOn("_kirifukiButtons.toKirihuki._in"); }
  // Opens a dialog from its button and waits until it takes taps.
  template <class P>
  void openFrom(const char* button, const std::shared_ptr<P>& pop) {
    ASSERT_TRUE(tapOn(button));
    ASSERT_GE(until([&] { return pop->getPopStat() == 2; }, 60), 0) << button;
  }
  // Sets the level with no time left on it, so wetness seen later in a test comes from its own
  // sprays. The tests call it from the callback they hand to enter.
  void dryAt(int level) {
    save().wet_lv_save(level);
    clock().wet_time_limit = 0;
  }
};

TEST_F(PlayingTheGrowingScreen, AnEmptySprayerRefusesWithItsSoundAndRefillsOneEveryNineSeconds) {
  auto s = enter(1, 2, 0, 3, [this] {
    dryAt(1);
    // Three sprays left when the screen's clock reads it, a moment later.
    save().suiryou_save(clock()._get_timer() + 197 * 9000.0 + 4000);
  });
  // Counting starts here, so effects played while the screen was being entered do not add to the
  // refusals.
  sounds->clear();
  for (int i = 0; i < 4; ++i) spray();  // between two frames: one instant of the clock
  EXPECT_EQ(sprays(*s), "0");
  // An empty sprayer needs 200 sprays of 9 s each to fill, which is 1800 s, or 30 minutes.
  EXPECT_EQ(textIn(*s->kirifukiMC, "suiryouChecker.min"), "30");
  EXPECT_EQ(count(SoundMaster::SE_KIRIFUKI_KARA), 1) << "the fourth finds it empty";
  frames(180);  // 9 s
  spray();
  EXPECT_EQ(count(SoundMaster::SE_KIRIFUKI_KARA), 1) << "one spray came back";
  // Only one spray came back in the 9 s and the tap before this one used it, so this one is
  // refused again.
  spray();
  EXPECT_EQ(count(SoundMaster::SE_KIRIFUKI_KARA), 2);
}

TEST_F(PlayingTheGrowingScreen, SpraysSpentBeforeASuspendStaySpentAfterTheResume) {
  auto s = enter(1, 2, 0, 3, [this] { dryAt(1); });
  for (int i = 0; i < 20; ++i) spray();
  frames(12);
  const std::string left = sprays(*s);
  // Twenty sprays out of 200 leave 180; the bound of 181 leaves room for one that is partly
  // refilled.
  ASSERT_LE(std::stoi(left), 181);
  away(3);
  // The count is read again only after the resumed screen has had time to redraw it. With the 3 s
  // away, the wait stays well under the 9 s that one spray takes to return.
  frames(12);
  ASSERT_EQ(run->current(), "GameScene");
  EXPECT_EQ(sprays(*s), left) << "4 s on: no spray has come back yet";
}

TEST_F(PlayingTheGrowingScreen, ASprayEveryNineSecondsHoldsTheWater) {
  auto s = enter(1, 2, 0, 3, [this] { dryAt(1); });
  // Each round spends one spray and then waits the 180 frames that earn it back, so the loss must
  // not add up: after twelve rounds the count is still 199 or 200.
  for (int i = 0; i < 12; ++i) {
    spray();
    frames(180);
    const int left = std::stoi(sprays(*s));
    EXPECT_GE(left, 199) << "spray " << i;
  }
  EXPECT_EQ(count(SoundMaster::SE_KIRIFUKI_KARA), 0);
  EXPECT_GE(s->kirifukiMC->shownWaterFrame(), 99);
}

TEST_F(PlayingTheGrowingScreen, TheWetnessBarAndLevelNameRiseWithTheSprays) {
  auto s = enter(1, 2, 0, 3, [this] { dryAt(1); });
  auto name = clipAt(*s->kirifukiMC, "wet.nameMC");
  EXPECT_EQ(name->currentFrame(), 1);
  EXPECT_EQ(textIn(*s->kirifukiMC, "wet.growPercentText"), "20%");
  int lastFrame = s->kirifukiMC->shownWetFrame();
  for (int level = 2; level <= 4; ++level) {
    // Sprays until the name clip, whose frame number is the wetness level, reaches the next level.
    // The limit of 24 keeps a bar that has stopped rising from looping forever.
    for (int i = 0; i < 24 && name->currentFrame() < level; ++i) {
      spray();
      frames(1);
      // Within a level the bar may only rise. On the spray that reaches the new level it starts
      // over for that level, so a drop of up to 20 frames is accepted there.
      EXPECT_GE(s->kirifukiMC->shownWetFrame() + (name->currentFrame() > level - 1 ? 20 : 0),
                lastFrame)
          << "the bar does not fall while spraying";
      lastFrame = s->kirifukiMC->shownWetFrame();
    }
    for (int i = 0; i < 4; ++i) {  // a few seconds of the new level, so it does not run out
      spray();
      frames(1);
    }
    frames(12);  // the next periodic refresh
    EXPECT_EQ(name->currentFrame(), level);
    EXPECT_EQ(s->kirifukiMC->shownBackLevel(), level - 1) << "over a full bar of the level below";
  }
  EXPECT_EQ(textIn(*s->kirifukiMC, "wet.growPercentText"), "100%");
  // Full wetness: the button is greyed and a spray changes nothing.
  for (int i = 0; i < 30 && !clock().isMaxWetTime(); ++i) {
    spray();
    frames(1);
  }
  // The loop above also ends when its 30 tries run out, so full wetness is confirmed before the
  // refusal is tested.
  ASSERT_TRUE(clock().isMaxWetTime());
  frames(1);
  const std::string before = sprays(*s);
  spray();
  // Waits past a periodic refresh, so an unchanged number means that no spray was spent and not
  // that the text is old.
  frames(12);
  EXPECT_EQ(sprays(*s), before);
  EXPECT_FALSE(taps().getClickFlg(s->kirifukiMC->sprayTarget()));
}

TEST_F(PlayingTheGrowingScreen, TheHeaderFollowsTheGrowth) {
  auto s = enter(1, 1, 0, 3, [this] {
    save().wet_lv_save(4);
    clock().wet_time_limit = pro().getWetMaxTime(4);
  });
  auto& h = *s->header;
  const std::string first = textIn(h, "time_to_grow");
  EXPECT_EQ(first.rfind("距离成长 ", 0), 0u);
  EXPECT_EQ(h.shownGaugeFrame(), 0);
  // The hourglass may be back at rest when the loop ends, so its state is sampled on each of the
  // 400 frames (20 s) and one turn is enough.
  bool turned = false;
  for (int i = 0; i < 400; ++i) {
    frames();
    turned = turned || h.sandClock()->state() != SandClockAnimation::NONE_ANIMATION;
  }
  EXPECT_TRUE(turned) << "the hourglass turns as the seconds go";
  EXPECT_EQ(h.sandClock()->speedLevel(), 4);
  EXPECT_NE(textIn(h, "time_to_grow"), first);
  EXPECT_GT(h.shownGaugeFrame(), 0);
  EXPECT_NE(textIn(h, "seichou_value_text"), "0%");
}

TEST_F(PlayingTheGrowingScreen, BeforeTheFirstCompletionTheFooterRefusesWithTheNotice) {
  // The last argument is 2 here and 3 in the album test below; the two setups are otherwise the
  // same, and it decides whether the footer refuses or leads on.
  auto s = enter(1, 2, 0, 2);
  ASSERT_TRUE(tapOn("footer.toCatalog"));
  ASSERT_GE(until([&] { return s->noCatalogPop->getPopStat() == 2; }, 60), 0);
  EXPECT_EQ(s->_popup_flg, GameScene::POPUP_NO_CATALOG);
  EXPECT_EQ(run->current(), SceneNames::GAME);
  ASSERT_TRUE(tapOn("noCatalogPop._in.toClose"));
  ASSERT_GE(until([&] { return s->_popup_flg == GameScene::POPUP_NONE; }, 60), 0);
  ASSERT_TRUE(tapOn("footer.toFreeBottle"));
  ASSERT_GE(until([&] { return s->noCatalogPop->getPopStat() == 2; }, 60), 0);
}

TEST_F(PlayingTheGrowingScreen, AfterTheFirstCompletionTheFooterLeadsToTheAlbum) {
  enter(1, 2, 0, 3);
  ASSERT_TRUE(tapOn("footer.toFreeBottle"));
  run->settle();
  EXPECT_EQ(run->current(), SceneNames::FREE_BOTTLE);
}

TEST_F(PlayingTheGrowingScreen, AWatchedVideoPaysTenOnceAndTicketsBuyWetnessAndAKeepStep) {
  // The fake goes in before the screen is entered, so the screen meets a connected network from
  // its first frame.
  auto fake = installFakeVideo();
  fake->afterPlay = {FakeVideoNetwork::started(0), FakeVideoNetwork::viewed(2),
                     FakeVideoNetwork::finished(4)};
  auto s = enter(1, 2, 0, 3, [this] {
    save().ticket_cnt_save(0);
    dryAt(1);
  });
  openFrom("footer.toDouga", s->toDouga);
  EXPECT_FALSE(s->toDouga->isNoVideo());
  EXPECT_FALSE(taps().getClickFlg(s->toDouga->button("kirifukiMaxButton"))) << "no tickets yet";
  ASSERT_TRUE(tapOn("toDouga._in.toPlay"));
  ASSERT_GE(until([&] { return s->_popup_flg == GameScene::POPUP_DOUGA_END; }, 80), 0);
  ASSERT_GE(until([&] { return s->toDouga->getPopStat() == 5; }, 60), 0);
  frames(10);
  EXPECT_EQ(save().ticket_cnt_load(), 10);
  EXPECT_EQ(textIn(*s->footer, "toDouga.ticket_cnt_text"), "×10");
  EXPECT_EQ(onDevice().get("ticket_cnt").asInt(), 10) << "saved with the reward";
  ASSERT_TRUE(tapOn("toDouga._in.toClose2"));
  ASSERT_GE(until([&] { return s->_popup_flg == GameScene::POPUP_NONE; }, 60), 0);
  // Checked again after closing, since closing the dialog must not pay the reward a second time.
  EXPECT_EQ(save().ticket_cnt_load(), 10) << "paid once";

  // Ten tickets: full wetness with a full sprayer; the next video waits.
  spray();
  openFrom("footer.toDouga", s->toDouga);
  auto play = std::dynamic_pointer_cast<rt::MovieClip>(s->toDouga->button("toPlay"));
  EXPECT_EQ(play->currentFrame(), 2) << "the 20 minutes run";
  // A little of the 20 minutes has already passed and the text shows whole minutes, so it reads
  // 19.
  EXPECT_EQ(textIn(*play, "_min"), "19");
  ASSERT_TRUE(tapOn("toDouga._in.kirifukiMaxButton"));
  ASSERT_GE(until([&] { return s->_popup_flg == GameScene::POPUP_NONE; }, 60), 0);
  EXPECT_EQ(save().ticket_cnt_load(), 0);
  EXPECT_TRUE(clock().isMaxWetTime());
  frames(12);
  // The spray made before opening the dialog had taken one away, so 200 shows that the purchase
  // refilled the sprayer as well.
  EXPECT_EQ(sprays(*s), "200");

  // A hundred tickets: one wetness-keep step, confirmed by its own dialog.
  save().ticket_cnt_save(100);
  openFrom("footer.toDouga", s->toDouga);
  ASSERT_TRUE(tapOn("toDouga._in.kirifukiKeepUpButton"));
  ASSERT_GE(until([&] { return s->_popup_flg == GameScene::POPUP_KEEP_UP; }, 60), 0);
  EXPECT_EQ(save().wet_keep_lv_load(), 2);
  EXPECT_EQ(save().ticket_cnt_load(), 0);
  ASSERT_GE(until([&] { return s->toKeepUp->getPopStat() == 2; }, 60), 0);
  EXPECT_EQ(textIn(*s->toKeepUp, "_in.beforeText"), "100%");
  EXPECT_EQ(textIn(*s->toKeepUp, "_in.afterText"), "150%");
  ASSERT_TRUE(tapOn("toKeepUp._in.toClose"));
  ASSERT_GE(until([&] { return s->_popup_flg == GameScene::POPUP_NONE; }, 60), 0);
}

TEST_F(PlayingTheGrowingScreen, OnTheDesktopWithoutANetworkTheDialogShowsItsNoVideoForm) {
  auto s = enter(1, 2);
  openFrom("footer.toDouga", s->toDouga);
  EXPECT_TRUE(s->toDouga->isNoVideo());
  // In this form the play button does not exist at all, so the lookup gives null instead of a
  // hidden button.
  EXPECT_FALSE(s->toDouga->button("toPlay"));
  EXPECT_TRUE(s->toDouga->button("noVideo")->visible());
}

TEST_F(PlayingTheGrowingScreen, TheSettingsSwitchSoundAndMusicAndStoreBoth) {
  auto s = enter(1, 2);
  openFrom("header.toSetting", s->toOption);
  ASSERT_TRUE(tapOn("toOption._in.sound_btn"));
  ASSERT_TRUE(tapOn("toOption._in.music_btn"));
  ASSERT_TRUE(tapOn("toOption._in.music_btn"));
  ASSERT_TRUE(tapOn("toOption._in.toClose"));
  ASSERT_GE(until([&] { return s->_popup_flg == GameScene::POPUP_NONE; }, 60), 0);
  // Decoded from the file on the device and not from the running app's memory, so it proves that
  // the settings were written.
  const rt::Value onDisk = onDevice();
  EXPECT_EQ(onDisk.get("soundNg").asInt(), 1);
  EXPECT_EQ(onDisk.get("musicNo").asInt(), 3);
  EXPECT_EQ(main()->soundMaster->mySoundManager.nowBGM, "main3");
}

// The album sells a slot with the same dialog in its bottle form: the flow the album runs.
TEST_F(PlayingTheGrowingScreen, TheAlbumsDialogSellsASlotAtItsPrice) {
  // The slot costs 30, so 35 tickets leave 5 and the price can be told apart from spending
  // everything.
  enter(1, 2, 0, 3, [this] { save().ticket_cnt_save(35); });
  ASSERT_TRUE(tapOn("footer.toFreeBottle"));
  run->settle();
  ASSERT_EQ(run->current(), SceneNames::FREE_BOTTLE);
  const int slots = save().free_bottle_count_load();
  auto pop = add(std::make_shared<DougaPop>());
  ASSERT_FALSE(pop->isMistForm());
  // No scene drives this flow, so the test calls step itself after each frame, both while the
  // dialog opens and after the purchase.
  DougaFlow flow(pop);
  bool closed = false;
  flow.open([&] { closed = true; });
  for (int i = 0; i < 40 && pop->getPopStat() != 2; ++i) {
    frames();
    flow.step();
  }
  EXPECT_EQ(textIn(*pop->inner(), "kirifukiMaxButton.ticketCount"), "30");
  tap(pop->button("kirifukiMaxButton"));
  int code = 0;
  // step returns 0 while the dialog is still busy; the first other code ends the loop and tells
  // how the dialog was closed.
  for (int i = 0; i < 40 && !code; ++i) {
    frames();
    code = flow.step();
  }
  EXPECT_EQ(code, DougaPop::FLG_CLOSE_USE);
  EXPECT_TRUE(closed);
  const rt::Value onDisk = onDevice();
  EXPECT_EQ(onDisk.get("free_bottle_count").asInt(), slots + 1);
  EXPECT_EQ(onDisk.get("ticket_cnt").asInt(), 5);
}

}  // namespace

// The scripted visit a tester plays by hand (tests/growing/road/bars_and_dialogs.json, run with
// `build/verdalis --script`, which writes its screenshots), replayed without the screenshots.
namespace {

TEST(BarsAndDialogsRoad, TheScriptSpraysRefusesBuysAndSwitchesTheMusic) {
  // Declared before the run so that it is destroyed after it, which keeps the data directory in
  // place while the app shuts down.
  maintest::DataDir dir;
  maintest::AppRun run(dir.path());
  // A failed ASSERT inside playRoad only returns from playRoad, so this wrapper is needed to stop
  // the test as well.
  ASSERT_NO_FATAL_FAILURE(growingtest::playRoad(run, "bars_and_dialogs.json"));
  EXPECT_EQ(run.current(), SceneNames::GAME);
  auto& data = run.main()->so->data;
  EXPECT_EQ(data.get("musicNo").asInt(), 2);
  EXPECT_EQ(run.main()->saveData->ticket_cnt_load(), 0) << "the ten first tickets bought wetness";
  EXPECT_EQ(run.main()->saveData->wet_lv_load(), 4) << "the top wetness level";
  EXPECT_EQ(data.get("tutorial_flg").asInt(), 2) << "the album was refused, not entered";
}

}  // namespace
