/*
 * Drives the header bar alone, without the growing screen around it, on an app with a chosen
 * order, rank and growth count. The bar is filled when it is built and afterwards redrawn by its
 * step, either on a timer or at once when forced, so tests change the state first and then run
 * frames. A second step plays the gauge's lighting and flashing. Gauge pictures belong to a shared
 * master, and the bar holds references to them.
 */
#include "growing/Header.h"

#include <gtest/gtest.h>

#include <memory>

#include "frame/BitmapDataMaster.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "growing/SandClockAnimation.h"
#include "growing_fixture.h"
#include "platform/display/Bitmap.h"
#include "state/OrderListManager.h"

namespace {

using cliputil::childAt;
using cliputil::clipAt;
using cliputil::textIn;

// Counts the taps that reach each of the header's three handlers, and gives access to the bitmap
// inside the gauge.
class HeaderTest : public growingtest::GrowingApp {
 protected:
  std::shared_ptr<Header> makeHeader() {
    // The bar is put on the stage before _set builds it. The handlers capture this fixture, which
    // outlives the app objects used in a test.
    auto h = add(std::make_shared<Header>());
    h->_set([this](rt::MouseEvent&) { ++videoTaps; }, [this](rt::MouseEvent&) { ++helpTaps; },
            [this](rt::MouseEvent&) { ++settingTaps; });
    return h;
  }
  std::shared_ptr<rt::Bitmap> gaugeBitmap(const Header& h) {
    auto bar =
        std::dynamic_pointer_cast<rt::DisplayObjectContainer>(childAt(h, "seichou_gauge.bar"));
    // Returns null unless the bar holds exactly one child, so a non-null result also proves that
    // old gauge frames were not left beneath the new one.
    if (!bar || bar->numChildren() != 1) return nullptr;
    return std::dynamic_pointer_cast<rt::Bitmap>(bar->getChildAt(0));
  }
  // Runs the bar as its screen does, one frame at a time.
  void barFrames(Header& h, int n, bool force = false) {
    for (int i = 0; i < n; ++i) {
      // The clock moves first and the bar steps after it, so the step sees the new time. The n
      // steps are exactly n counts of the refresh timer.
      frames();
      h._play_loop(force);
    }
  }
  int videoTaps = 0, helpTaps = 0, settingTaps = 0;
};

TEST_F(HeaderTest, NoOrderShowsEmptyTextsAndGaugeAndNoTitle) {
  // Order 0 means that nothing is growing; the header must build in that state and leave its texts
  // blank.
  growOrder(0, 0);
  auto h = makeHeader();
  EXPECT_FALSE(h->isGrowing());
  EXPECT_EQ(textIn(*h, "time_to_grow"), "");
  EXPECT_EQ(textIn(*h, "total_time_text"), "");
  EXPECT_EQ(textIn(*h, "seichou_value_text"), "0%");
  EXPECT_EQ(textIn(*h, "bottle_name_text"), "");
  EXPECT_FALSE(childAt(*h, "bottleIcon")->visible());
  EXPECT_FALSE(childAt(*h, "titleBack")->visible());
  EXPECT_FALSE(gaugeBitmap(*h));
  EXPECT_FALSE(childAt(*h, "toDouga")->visible()) << "the header's video button never shows";
}

TEST_F(HeaderTest, GrowingOrderShowsItsTitleTimesAndSharedGaugeFrame) {
  growOrder(12, 2);
  // The length of a step is known once an order is set, so the order is grown twice: first to read
  // the length, then to start at half of it.
  const double step = clock()._get_seichou_cnt_max();
  ASSERT_GT(step, 0);
  growOrder(12, 2, step / 2);
  auto h = makeHeader();
  EXPECT_TRUE(h->isGrowing());
  EXPECT_EQ(textIn(*h, "bottle_name_text"), OrderListManager::forOrder(pro(), 12).title);
  EXPECT_EQ(clipAt(*h, "bottleIcon")->currentFrame(), 2) << "order 12 is of the second series";
  // Half of rank 2's quarter: 19 + 10.5 gives frame 29, and 25 + 12.5 gives 37 percent, fractions
  // dropped.
  EXPECT_EQ(h->shownGaugeFrame(), 29);
  EXPECT_EQ(textIn(*h, "seichou_value_text"), "37%");
  auto bmp = gaugeBitmap(*h);
  ASSERT_TRUE(bmp);
  // Compares the pointers, not the pixels: a copy that looked the same would fail.
  EXPECT_EQ(bmp->bitmapData(), main()->bitmapDataMaster->seichouBitDataVec_cash()[29])
      << "the bar shows the shared frame, never a copy";
  // Half the height upwards centres the picture on the bar's own origin.
  EXPECT_EQ(bmp->y(), -bmp->bitmapData()->height() / 2.0);
  EXPECT_NE(textIn(*h, "time_to_grow").find("距离成长 "), std::string::npos);
  EXPECT_EQ(textIn(*h, "total_time_text").rfind("(还差", 0), 0u);
}

TEST_F(HeaderTest, TimedRefreshComesEveryTwentyFirstFrame) {
  growOrder(3, 1);
  auto h = makeHeader();
  EXPECT_EQ(h->shownGaugeFrame(), 0);
  // Written behind the header's back, so the change can be seen only through its own timed
  // refresh.
  clock().seichou_cnt_now = clock()._get_seichou_cnt_max();  // the step is done
  barFrames(*h, 20);
  EXPECT_EQ(h->shownGaugeFrame(), 0) << "twenty frames count up to the refresh";
  barFrames(*h, 1);
  // Rank 1 stays at the end of its quarter, frame 19, until the rank itself rises; being ready
  // does not move the gauge further.
  EXPECT_EQ(h->shownGaugeFrame(), 19);
  EXPECT_EQ(textIn(*h, "time_to_grow"), "可以成长啦");
}

TEST_F(HeaderTest, HeadingFollowsTheScreenNumber) {
  struct Case {
    int scene, frame;
  } cases[] = {{StatusManager::SCENE_KANSHO, 6},
               {StatusManager::SCENE_CATALOG, 5},
               {StatusManager::SCENE_FREE_BOTTLE, 7}};
  for (const auto& c : cases) {
    // The heading is picked from the clock's scene number while the bar is being built, so each
    // case sets the number first and builds a new bar.
    clock()._nextScene = c.scene;
    auto h = makeHeader();
    EXPECT_EQ(clipAt(*h, "midashi_mc._in")->currentFrame(), c.frame) << "scene " << c.scene;
    // _remove takes the bar's buttons out of the tap registry; taking it off the stage alone would
    // leave them there for the next round.
    h->_remove();
    main()->removeChild(h);
  }
}

TEST_F(HeaderTest, DiscardAfterBuildEmptiesTheBarOnTheForcedRefreshAndHidesTheHourglass) {
  // Built with a growing order first, so that there is something for the later discard to clear.
  growOrder(7, 3, 1);
  auto h = makeHeader();
  ASSERT_TRUE(childAt(*h, "bottleIcon")->visible());
  growOrder(0, 0);  // the catalog discards the order
  // Forced, a single step is enough to redraw the texts and the gauge, without the 21-frame wait.
  barFrames(*h, 1, true);
  EXPECT_EQ(textIn(*h, "time_to_grow"), "");
  EXPECT_EQ(textIn(*h, "seichou_value_text"), "0%");
  EXPECT_FALSE(gaugeBitmap(*h));
  EXPECT_FALSE(childAt(*h, "bottleIcon")->visible());
  EXPECT_TRUE(childAt(*h, "sandClockAnime")->visible());
  // The forced step leaves the hourglass in place; it is hidden by the timed refresh, which 21
  // more steps are certain to reach.
  barFrames(*h, 21);
  EXPECT_FALSE(childAt(*h, "sandClockAnime")->visible());
}

TEST_F(HeaderTest, RankFiveShowsTheCompletedLook) {
  growOrder(1, 5);
  auto h = makeHeader();
  EXPECT_EQ(textIn(*h, "time_to_grow"), "完成啦！");
  EXPECT_EQ(textIn(*h, "total_time_text"), "(还差00秒)");
  EXPECT_EQ(textIn(*h, "seichou_value_text"), "100%");
  EXPECT_EQ(h->shownGaugeFrame(), 80);
  // A completed order starts directly in the finished state, with no lighting part. The flashing
  // bar stands on frame 4, as there is no fifth quarter to light.
  EXPECT_EQ(h->barAnimationState(), Header::FINISH_ANIMATION);
  auto anim = clipAt(*h, "seichou_gauge.seichouBarAnimation");
  EXPECT_TRUE(anim->visible());
  EXPECT_EQ(anim->currentFrame(), 22);
  EXPECT_EQ(clipAt(*anim, "flashingBar")->currentFrame(), 4);
  EXPECT_TRUE(clipAt(*anim, "flashingBar")->visible());
  EXPECT_FALSE(clipAt(*anim, "lightingBar")->visible());
}

TEST_F(HeaderTest, ElsewhereAGivenAlertFlashesFromTheFirstFrame) {
  growOrder(4, 2);
  pro().isSeichoAlert = true;
  auto onGrowing = makeHeader();
  EXPECT_EQ(onGrowing->barAnimationState(), Header::NO_ANIMATION)
      << "the growing screen replays its own alert";
  // Only the scene number differs between the two bars. Away from the growing screen nothing
  // replays the alert, so the header must show it from its first frame.
  clock()._nextScene = StatusManager::SCENE_CATALOG;
  auto onCatalog = makeHeader();
  EXPECT_EQ(onCatalog->barAnimationState(), Header::FINISH_ANIMATION);
  // Frame 2 for rank 2: the flashing piece shows the quarter that was just filled.
  EXPECT_EQ(clipAt(*onCatalog, "seichou_gauge.seichouBarAnimation.flashingBar")->currentFrame(), 2);
  pro().isSeichoAlert = false;
}

TEST_F(HeaderTest, LightingThenFlashingSoundsOnceAndReportsOnce) {
  growOrder(4, 3);
  auto h = makeHeader();
  // The number chooses the quarter to light, here the third, which is also the frame of the
  // lighting bar.
  h->startBarAnimation(3);
  EXPECT_EQ(clipAt(*h, "seichou_gauge.seichouBarAnimation.lightingBar")->currentFrame(), 3);
  int results = 0, frame = 0, soundFrame = -1, resultFrame = -1;
  // The loop runs all 80 frames without stopping at the first result, so a second sound or a
  // second report would be counted.
  for (; frame < 80; ++frame) {
    frames();
    const int r = h->play_loop_for_bar();
    // Keeps the first frame on which the sound has been heard, for the order check below:
    // lighting, then the sound, then the report.
    if (count(SoundMaster::SE_BAR_REACH) == 1 && soundFrame < 0) soundFrame = frame;
    if (r == 1) {
      ++results;
      resultFrame = frame;
    }
  }
  EXPECT_EQ(count(SoundMaster::SE_BAR_REACH), 1);
  EXPECT_EQ(results, 1);
  EXPECT_GT(soundFrame, 5) << "the lighting part plays first";
  EXPECT_GT(resultFrame, soundFrame);
  EXPECT_EQ(h->barAnimationState(), Header::FINISH_ANIMATION);
  h->finishBarAnimation();
  EXPECT_FALSE(clipAt(*h, "seichou_gauge.seichouBarAnimation")->visible());
  // Once finished the step reports nothing, so a caller that acts on the value 1 does not act
  // twice.
  EXPECT_EQ(h->play_loop_for_bar(), 0);
}

TEST_F(HeaderTest, ButtonsReachTheirHandlersAndTheTicketTextShowsTheCount) {
  growOrder(2, 1);
  // The count is saved before the bar is built, which proves that building reads it; the later
  // change needs _update_ticket_cnt to be shown.
  save().ticket_cnt_save(37);
  auto h = makeHeader();
  EXPECT_EQ(textIn(*h, "toDouga.ticket_cnt_text"), "×37");
  tap(childAt(*h, "toHelp"));
  tap(childAt(*h, "toSetting"));
  EXPECT_EQ(helpTaps, 1);
  EXPECT_EQ(settingTaps, 1);
  EXPECT_EQ(videoTaps, 0) << "the hidden video button takes no taps";
  save().ticket_cnt_save(40);
  h->_update_ticket_cnt();
  EXPECT_EQ(textIn(*h, "toDouga.ticket_cnt_text"), "×40");
}

TEST_F(HeaderTest, HourglassTurnsWhenTheShownSecondChangesAndFollowsTheWetness) {
  growOrder(5, 1);
  auto h = makeHeader();
  // The wetness is set after the bar was built, so the hourglass can learn of it only from the
  // refresh on step 21.
  save().wet_lv_save(3);
  clock().wet_time_limit = pro().getWetMaxTime(3);
  barFrames(*h, 21);
  ASSERT_TRUE(h->sandClock());
  EXPECT_EQ(h->sandClock()->speedLevel(), 3);
  EXPECT_NE(h->sandClock()->state(), SandClockAnimation::NONE_ANIMATION)
      << "the first refresh finds a new second";
}

TEST_F(HeaderTest, AfterRemoveTheStepLeavesTheHourglassAlone) {
  growOrder(5, 1);
  auto h = makeHeader();
  // Started by hand so that there is a running animation to watch. Thirty steps would pass a timed
  // refresh and move it on if the removed bar still did its work.
  h->sandClock()->startAnimation();
  h->_remove();
  barFrames(*h, 30);
  EXPECT_EQ(h->sandClock()->state(), SandClockAnimation::ROTATING);
  tap(childAt(*h, "toHelp"));
  EXPECT_EQ(helpTaps, 0) << "a removed bar's buttons are gone from the registry";
}

}  // namespace
