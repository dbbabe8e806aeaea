/*
 * Drives the growing screen's dialogs and item label with simulated taps and frames, then checks
 * what they draw, report and store. A dialog moves only as a test steps it: each step is frames()
 * followed by _play_loop_flg(), whose return value is the dialog's report to its screen. The tests
 * read getPopStat() as 2 for open, 3 for closing and 0 for parked. The usual order is add, _set
 * with the close callback, openFully, taps, and then untilClosed or reportsOfOne; taps made before
 * the dialog is open have no effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "frame/MySound.h"
#include "frame/SoundMaster.h"
#include "growing/AsobiPop.h"
#include "growing/CellMenu.h"
#include "growing/ClipUtil.h"
#include "growing/GoReviewPop.h"
#include "growing/HouchiPop.h"
#include "growing/ManualGSummaryPop.h"
#include "growing/OptionPop.h"
#include "growing_fixture.h"

namespace {

using cliputil::childAt;
using cliputil::clipAt;
using cliputil::textIn;

// GoogleTest builds a new fixture object for each test, so closed starts at 0 every time. Several
// dialogs in one test share the same counter.
class MainDialogsTest : public growingtest::GrowingApp {
 protected:
  // Steps the dialog as its screen does until it is open; the results it gave on the way.
  int openFully(PopUpBase& p) {
    int results = 0;
    // The limit of 40 steps turns a dialog that never opens into a failed expectation instead of
    // an endless loop. The state is tested before each step, so an open dialog is not stepped at
    // all.
    for (int i = 0; i < 40 && p.getPopStat() != 2; ++i) {
      frames();
      results += p._play_loop_flg();
    }
    EXPECT_EQ(p.getPopStat(), 2);
    return results;
  }
  // Steps it until it has parked; the sum of its results and the frame it reported one.
  int untilClosed(PopUpBase& p) {
    int results = 0;
    // A close tap has to come first. If it was ignored, the state stays at 2, all 40 steps run out
    // and the expectation below fails.
    for (int i = 0; i < 40 && p.getPopStat() != 0; ++i) {
      frames();
      results += p._play_loop_flg();
    }
    EXPECT_EQ(p.getPopStat(), 0);
    return results;
  }
  // Steps it 30 frames after a close: how many times it reported 1, and how many close
  // callbacks had run when it last did.
  struct Reports {
    int ones = 0;
    // Stays -1 when no 1 was reported, which keeps that case apart from a report that came before
    // any callback, which would give 0.
    int closedWhenReported = -1;
  };
  Reports reportsOfOne(PopUpBase& p) {
    Reports r;
    // Runs all 30 frames even after a 1 has been seen, so a dialog that repeats its report gives
    // ones above 1.
    for (int i = 0; i < 30; ++i) {
      frames();
      if (p._play_loop_flg() == 1) {
        ++r.ones;
        // Read after the step has returned: a value of 1 means the callback ran before or during
        // the very step that reported.
        r.closedWhenReported = closed;
      }
    }
    return r;
  }
  int closed = 0;
  // Captures this, so a dialog may call it only while the fixture is alive.
  std::function<void()> onClose = [this] { ++closed; };
};

// ---------------------------------------------------------------- settings

TEST(OptionTracks, MusicNoWrapsAroundAndAnythingOutOfRangeReadsAsTrackOne) {
  // The five tracks form a ring: 5 is followed by 1, and 1 is preceded by 5. An empty value, 0, 7,
  // -3 and a text all give the pair 2 and 5, the same as a stored 1.
  struct Case {
    rt::Value stored;
    int next, previous;
  } cases[] = {{rt::Value(), 2, 5}, {1, 2, 5}, {3, 4, 2},  {5, 1, 4},
               {0, 2, 5},           {7, 2, 5}, {-3, 2, 5}, {"x", 2, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(OptionPop::nextTrack(c.stored), c.next) << c.stored.toJson();
    EXPECT_EQ(OptionPop::previousTrack(c.stored), c.previous) << c.stored.toJson();
  }
}

TEST_F(MainDialogsTest, SettingsShowTheStoredSoundAndTrack) {
  // Both values are stored before the dialog is added, because the frames are checked without a
  // single step in between.
  main()->so->data.set("soundNg", 1);
  main()->so->data.set("musicNo", 4);
  auto p = add(std::make_shared<OptionPop>());
  EXPECT_EQ(clipAt(*p, "_in.sound_btn._in")->currentFrame(), 2);
  EXPECT_EQ(clipAt(*p, "_in.music_btn_back._in")->currentFrame(), 4);
  // Track 9 does not exist, so a newly made dialog falls back to frame 1. A second dialog is used
  // because the test covers what is read at creation.
  main()->so->data.set("musicNo", 9);
  auto q = add(std::make_shared<OptionPop>());
  EXPECT_EQ(clipAt(*q, "_in.music_btn_back._in")->currentFrame(), 1);
}

TEST_F(MainDialogsTest, SoundAndMusicAreSwitchedAndStoredAtOnce) {
  auto p = add(std::make_shared<OptionPop>());
  p->_set(onClose);
  EXPECT_FALSE(p->child("review_btn")->visible()) << "no review while ads are not confirmed";
  EXPECT_DOUBLE_EQ(p->child("back")->y(), 491.5);
  EXPECT_DOUBLE_EQ(p->child("toClose")->y(), 212.8);
  tap(p->child("sound_btn"));
  EXPECT_EQ(main()->so->data.get("soundNg").asInt(), 0) << "taps wait for the dialog to open";
  openFully(*p);

  tap(p->child("sound_btn"));
  EXPECT_EQ(main()->so->data.get("soundNg").asInt(), 1);
  EXPECT_EQ(clipAt(*p, "_in.sound_btn._in")->currentFrame(), 2);
  EXPECT_EQ(count(SoundMaster::SE_WOOD_BUTTON), 0) << "turning sound off plays no button sound";
  // One effect, the bell, is looked at as a sample to see that the switch reaches the sound
  // manager and not just the stored value.
  EXPECT_EQ(main()->soundMaster->mySoundManager.getSE(SoundMaster::SE_BELL)->offFlg, 1);

  tap(p->child("music_btn"));
  EXPECT_EQ(main()->so->data.get("musicNo").asInt(), 2);
  EXPECT_EQ(clipAt(*p, "_in.music_btn_back._in")->currentFrame(), 2);
  EXPECT_EQ(main()->soundMaster->mySoundManager.nowBGM, "main2")
      << "the new track starts, muted while sound is off";
  // Two steps back from track 2 go to 1 and then around to 5, so the wrap is covered through the
  // buttons as well.
  tap(p->child("music_back_btn"));
  tap(p->child("music_back_btn"));
  EXPECT_EQ(main()->so->data.get("musicNo").asInt(), 5);

  tap(p->child("sound_btn"));
  EXPECT_EQ(main()->so->data.get("soundNg").asInt(), 0);
  // A lower bound is enough here, since the music buttons were also tapped after the check that
  // found no button sound.
  EXPECT_GE(count(SoundMaster::SE_WOOD_BUTTON), 1);

  // Every change is already on the device.
  const rt::Value onDisk = onDevice();
  EXPECT_EQ(onDisk.get("soundNg").asInt(), 0);
  EXPECT_EQ(onDisk.get("musicNo").asInt(), 5);
}

TEST_F(MainDialogsTest, SettingsCloseThemselvesAndReportNothing) {
  auto p = add(std::make_shared<OptionPop>());
  p->_set(onClose);
  EXPECT_EQ(openFully(*p), 0);
  tap(p->child("toClose"));
  EXPECT_EQ(untilClosed(*p), 0);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(taps().getClickFlg(p->child("sound_btn")));
}

TEST_F(MainDialogsTest, ShareButtonsHandOverTheFixedInvitation) {
  auto p = add(std::make_shared<OptionPop>());
  p->_set(onClose);
  openFully(*p);
  tap(p->child("kakusan_btn.toLine"));
  tap(p->child("kakusan_btn.toTwitter"));
  EXPECT_EQ(p->getPopStat(), 2) << "sharing leaves the dialog open";
  // Sharing must not count as answering the review request, so the flag is still 0 before
  // openReview() takes it straight to 2.
  EXPECT_EQ(main()->so->data.get("review_flg").asInt(), 0);
  // Called directly and not through a tap, as review_btn is hidden in a dialog opened in this
  // state.
  p->openReview();
  EXPECT_EQ(main()->so->data.get("review_flg").asInt(), 2)
      << "the review button answers the request even when it was never armed";
}

// ---------------------------------------------------------------- how to play

TEST_F(MainDialogsTest, HowToPlayTurnsItsThreePagesAndReopensOnPageOne) {
  auto p = add(std::make_shared<AsobiPop>());
  p->_set(onClose);
  EXPECT_FALSE(p->child("arrow_left")->visible());
  EXPECT_TRUE(p->child("arrow_right")->visible());
  openFully(*p);
  tap(p->child("arrow_right"));
  EXPECT_EQ(count(SoundMaster::SE_WOOD_BUTTON), 1);
  // A tap on an arrow only notes the move. The page changes in the following _play_loop_flg(),
  // which is why a frame and a step come before page 2 is expected.
  EXPECT_EQ(p->page(), 1) << "the move is applied on the next step";
  frames();
  p->_play_loop_flg();
  EXPECT_EQ(p->page(), 2);
  EXPECT_TRUE(p->child("arrow_left")->visible());
  EXPECT_TRUE(p->child("arrow_right")->visible());
  tap(p->child("arrow_right"));
  frames();
  p->_play_loop_flg();
  EXPECT_EQ(p->page(), 3);
  EXPECT_FALSE(p->child("arrow_right")->visible());
  EXPECT_EQ(clipAt(*p, "_in._now_view")->currentFrame(), 3);
  EXPECT_EQ(clipAt(*p, "_in._now_page")->currentFrame(), 3);
  tap(p->child("toClose"));
  EXPECT_EQ(untilClosed(*p), 0);
  EXPECT_EQ(closed, 1);
  // The dialog was closed on page 3, so finding page 1 after the second _set proves a reset and
  // not just an untouched start value.
  p->_set(onClose);
  EXPECT_EQ(p->page(), 1);
  EXPECT_EQ(clipAt(*p, "_in._now_view")->currentFrame(), 1);
}

// ---------------------------------------------------------------- review request

TEST_F(MainDialogsTest, ReviewRequestNotNowThenCloseAnswersItWithoutTheReviewPage) {
  // The flag is 1 while the request is waiting and becomes 2 once it is answered.
  main()->so->data.set("review_flg", 1);
  auto p = add(std::make_shared<GoReviewPop>());
  p->_set(onClose);
  EXPECT_EQ(p->panel(), GoReviewPop::PANEL_ENQUETE);
  EXPECT_TRUE(p->child("_enquete_in")->visible());
  EXPECT_FALSE(p->child("_thunk_in")->visible());
  openFully(*p);
  tap(p->child("_enquete_in.good_button"));
  EXPECT_EQ(p->panel(), GoReviewPop::PANEL_REVIEW);
  tap(p->child("_review_in._to_next"));
  EXPECT_EQ(p->panel(), GoReviewPop::PANEL_THANKS);
  tap(p->child("_thunk_in._to_close"));
  // The answer is stored at the tap, while the dialog is still closing in state 3. The callback
  // follows only when the closing has ended.
  EXPECT_EQ(main()->so->data.get("review_flg").asInt(), 2);
  EXPECT_EQ(p->getPopStat(), 3);
  EXPECT_EQ(closed, 0) << "the closing plays to its end first";
  untilClosed(*p);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(run->host->openedUrls().empty());
}

TEST_F(MainDialogsTest, ReviewRequestEitherDislikeLeadsStraightToThanks) {
  // Each button gets its own dialog, because the first tap already leaves the question panel for
  // the thanks panel.
  for (const char* b : {"_enquete_in.no_good_button1", "_enquete_in.no_good_button2"}) {
    auto p = add(std::make_shared<GoReviewPop>());
    p->_set(onClose);
    openFully(*p);
    tap(p->child(b));
    EXPECT_EQ(p->panel(), GoReviewPop::PANEL_THANKS) << b;
  }
}

TEST_F(MainDialogsTest, ReviewRequestGoodThenReviewOpensThePageAndThanks) {
  // Set to the loopback address before the dialog exists, so that an address built from the domain
  // stays on this machine.
  main()->domain = "127.0.0.1:9";
  auto p = add(std::make_shared<GoReviewPop>());
  p->_set(onClose);
  openFully(*p);
  tap(p->child("_enquete_in.good_button"));
  tap(p->child("_review_in._to_review"));
  EXPECT_EQ(p->panel(), GoReviewPop::PANEL_THANKS);
}

// ---------------------------------------------------------------- tutorial note

TEST_F(MainDialogsTest, TutorialNoteReportsOneExactlyOnceOnTheFrameItCloses) {
  auto p = add(std::make_shared<ManualGSummaryPop>());
  p->_set(onClose);
  EXPECT_EQ(openFully(*p), 0);
  tap(p->closeButton());
  // The 30 frames reach well past the closing, so a report repeated after parking would be counted
  // too.
  const Reports r = reportsOfOne(*p);
  EXPECT_EQ(r.ones, 1);
  EXPECT_EQ(r.closedWhenReported, 1) << "the callback has run when the 1 comes";
}

// ---------------------------------------------------------------- away reward

TEST(HouchiAmount, WholeAmountsGroupedByThrees) {
  // Fractions are cut off, not rounded: 1234.9 gives 1,234. The minus sign is not counted as a
  // digit when grouping, -0.5 gives 0 without a sign, and values that are not finite also give 0.
  struct Case {
    double amount;
    const char* text;
  } cases[] = {{0, "0"},
               {7, "7"},
               {999, "999"},
               {1000, "1,000"},
               {12345, "12,345"},
               {999999, "999,999"},
               {1234567, "1,234,567"},
               {1000000000, "1,000,000,000"},
               {1234.9, "1,234"},
               {-1234567, "-1,234,567"},
               {-0.5, "0"},
               {std::nan(""), "0"},
               {INFINITY, "0"}};
  for (const auto& c : cases) EXPECT_EQ(HouchiPop::kingakuText(c.amount), c.text) << c.amount;
}

TEST_F(MainDialogsTest, AwayRewardShowsItsAmountAndReportsOneOnceWhenClosed) {
  auto p = add(std::make_shared<HouchiPop>());
  EXPECT_FALSE(p->visible());
  EXPECT_EQ(p->x(), PopUpBase::PARK_X);
  EXPECT_FALSE(p->getDummySprite()) << "its backdrop comes with each opening";
  p->_set(onClose);
  p->_set_kingaku(1234567);
  EXPECT_EQ(textIn(*p, "_in.kingaku"), "1,234,567");
  // The backdrop exists from _set until the dialog has parked; the last check of this test finds
  // it gone again.
  ASSERT_TRUE(p->getDummySprite());
  auto close = childAt(*p, "_in.toClose");
  tap(close);  // before it is open: nothing
  EXPECT_EQ(openFully(*p), 0);
  tap(close);
  tap(close);  // a second tap acts once
  // reportsOfOne compares with a plain 1, so its counts mean something here only while FLG_CLOSE
  // has that value.
  ASSERT_EQ(HouchiPop::FLG_CLOSE, 1);
  const Reports r = reportsOfOne(*p);
  EXPECT_EQ(r.ones, 1);
  EXPECT_EQ(r.closedWhenReported, 1) << "the callback has run when the 1 comes";
  EXPECT_EQ(count(SoundMaster::SE_CLOSE), 1);
  EXPECT_FALSE(p->visible());
  EXPECT_FALSE(p->getDummySprite());
}

// The growing screen, the catalog and the album each hold the away reward, parked; time away
// earns no reward total, so none of them opens it.
TEST_F(MainDialogsTest, TheAwayRewardWaitsUnopenedOnTheThreeScreensThatHoldIt) {
  main()->so->data.set("tutorial_flg", 3);
  // Looks the dialog up anew on each call, since every change of screen brings another target
  // scene. The result is null when there is no scene, no child of that name, or a child of another
  // type.
  auto holder = [&] {
    auto screen = main()->sceneController->getTargetScene();
    return std::dynamic_pointer_cast<HouchiPop>(screen ? screen->getChildByName("toHouchi")
                                                       : nullptr);
  };
  // The empty first entry stands for the screen the test starts on, so that pass taps nothing; the
  // other two move on through the footer.
  for (const char* button : {"", "footer.toCatalog", "footer.toFreeBottle"}) {
    SCOPED_TRACE(button);
    if (*button) {
      std::string err;
      ASSERT_TRUE(run->host->tapOn("main." + run->current() + "." + button, &err)) << err;
      run->settle();
      frames(12);
    }
    away(120);
    frames(12);
    auto p = holder();
    ASSERT_TRUE(p) << run->current();
    EXPECT_EQ(p->getPopStat(), 0);
    EXPECT_FALSE(p->visible());
    EXPECT_EQ(clock().houchi_get_goukei, 0);
  }
  // Confirms that the taps really changed screens; otherwise the passes could have checked one
  // screen three times.
  EXPECT_EQ(run->current(), "FreeBottleScene");
}

// ---------------------------------------------------------------- item label

TEST_F(MainDialogsTest, ItemLabelLookFollowsTheGrowingOrdersRankAndTheKind) {
  // The second number is the order's rank. Below 5 a plant label uses frame 1, at 5 it uses frame
  // 2.
  growOrder(2, 3);
  auto c = add(std::make_shared<CellMenu>());
  EXPECT_FALSE(c->visible());
  EXPECT_EQ(c->x(), PopUpBase::PARK_X);
  EXPECT_TRUE(c->holdsDigits());
  c->_set_stat(4, Main::FRAME_PLANT_FLOWER, 7);
  EXPECT_EQ(c->currentFrame(), 1);
  EXPECT_EQ(textIn(*c, "flowerName"), pro().itemName(Main::FRAME_PLANT_FLOWER, 7));
  // Rules out that the comparison above held only because both names were empty.
  EXPECT_FALSE(textIn(*c, "flowerName").empty());
  // The icon's own frame selects the kind, and the clip inside it, icon1, icon2 or icon3, selects
  // the item number: flower 7 is frame 2 with icon2 at 7.
  EXPECT_EQ(clipAt(*c, "icon")->currentFrame(), 2);
  EXPECT_EQ(clipAt(*c, "icon.icon2")->currentFrame(), 7);
  EXPECT_FALSE(childAt(*c, "icon._select_anim")->visible());
  growOrder(2, 5);
  c->_set_stat(4, Main::FRAME_PLANT_FLOWER, 7);
  EXPECT_EQ(c->currentFrame(), 2) << "the same flower once the order has bloomed";
  // A tree shows frame 2 as well, although the order did not change for it: the look depends on
  // the order's rank, not on which plant is labelled.
  c->_set_stat(1, Main::FRAME_PLANT_WOOD, 3);
  EXPECT_EQ(c->currentFrame(), 2);
  EXPECT_EQ(clipAt(*c, "icon.icon1")->currentFrame(), 3);
  c->_set_stat(6, Main::FRAME_OBJ, 12);
  EXPECT_EQ(c->currentFrame(), 3) << "an object always shows frame 3";
  EXPECT_EQ(clipAt(*c, "icon.icon3")->currentFrame(), 12);
  EXPECT_EQ(textIn(*c, "flowerName"), pro().itemName(Main::FRAME_OBJ, 12));
}

TEST_F(MainDialogsTest, ItemLabelStaysUsableAfterRemoveAndTakesUnknownItemsCalmly) {
  growOrder(2, 1);
  auto c = add(std::make_shared<CellMenu>());
  c->_remove();
  EXPECT_FALSE(c->holdsDigits());
  c->_set_stat(2, Main::FRAME_PLANT_FLOWER, 5);
  EXPECT_EQ(textIn(*c, "flowerName"), pro().itemName(Main::FRAME_PLANT_FLOWER, 5));
  c->_set_stat(2, Main::FRAME_PLANT_FLOWER, 999);
  EXPECT_EQ(textIn(*c, "flowerName"), "");
  // An invalid number does not disturb the look, because frame 3 is chosen from the kind alone.
  c->_set_stat(2, Main::FRAME_OBJ, -4);
  EXPECT_EQ(c->currentFrame(), 3);
  EXPECT_EQ(c->_play_loop_flg(), CellMenu::BUTTON_NONE);
}

}  // namespace
