/*
 * Checks the rank-up dialog from its filled-in times, terrarium and share picture to its closing
 * report. The tests raise an order to a rank, let _set_rankup fill the dialog for the rank after
 * it, and open it with _set. Steps of frames() and _play_loop_int() then take the state from 1
 * (opening) to 2 (live), and a tap on toClose moves it to 3 until it reports 1. The footer banner
 * and the order's growth belong to the shared app, so several checks look there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/Ad.h"
#include "frame/KUtil.h"
#include "growing/ClipUtil.h"
#include "growing/OrnamentBase.h"
#include "growing/PopRankUp.h"
#include "growing/TerrariumALL.h"
#include "growing_fixture.h"
#include "platform/display/BitmapData.h"
#include "state/OrderListManager.h"

namespace {

using cliputil::textIn;

class PopRankUpTest : public growingtest::GrowingApp {
 protected:
  // The order must be at its rank before _set_rankup reads it, and the dialog is filled before
  // _set opens it. An order at rank 1 gives a dialog for rank 2.
  std::shared_ptr<PopRankUp> prepared(int orderNo, int rank) {
    growOrder(orderNo, rank);
    auto p = add(std::make_shared<PopRankUp>());
    p->_set_rankup();
    p->_set([this] { ++closed; });
    return p;
  }
  // An order whose layout has a flower in `slot`; 0 when none has.
  int orderWithFlowerIn(int slot) {
    // Order numbers start at 1, which leaves 0 free to mean that none was found.
    for (int no = 1; no <= 50; ++no)
      if (OrderListManager::forOrder(pro(), no).position_shuruis[slot] == Main::FRAME_PLANT_FLOWER)
        return no;
    return 0;
  }
  // Steps the dialog for as long as it is opening and counts the steps spent on the stop frame.
  // Some tests ignore the count and use it just to reach the live state.
  int frameAtRest(PopRankUp& p) {
    int n = 0;
    for (int i = 0; i < 60 && p.getPopStat() == 1; ++i) {
      frames();
      p._play_loop_int();
      if (p.currentFrame() == p.stopFrame()) ++n;
    }
    return n;
  }
  int closed = 0;
};

TEST_F(PopRankUpTest, TimesOfTheNextStepAndOfTheThreeStepsToCompletion) {
  auto p = prepared(1, 1);
  EXPECT_EQ(p->newRank(), 2);
  const double step = OrderListManager::forOrder(pro(), 1).get_seichou_time;
  EXPECT_EQ(textIn(*p, "_in.next_time._timeText"), KUtil::_time_format(int64_t(step)));
  // From rank 2 three steps remain to rank 5. The step time is cut to whole units before it is
  // multiplied, so 10.5 would give 30, not 31.
  EXPECT_EQ(textIn(*p, "_in.next_time._totalTimeText"), KUtil::_time_format(int64_t(step) * 3));
  EXPECT_TRUE(p->child("next_time")->visible());
}

TEST_F(PopRankUpTest, OkIsLiveOnlyFourteenFramesAfterTheClipFirstRests) {
  auto p = prepared(3, 2);
  EXPECT_EQ(p->child("toClose")->alpha(), 0);
  int atRest = 0;
  while (p->getPopStat() == 1 && atRest < 40) {
    frames();
    p->_play_loop_int();
    if (p->currentFrame() == p->stopFrame()) ++atRest;
    // The tap falls on the last frame before the buttons go live: 14 frames at rest leave the
    // state at 1, and the fifteenth makes it 2.
    if (atRest == 14) {
      tap(p->child("toClose"));
      EXPECT_EQ(p->getPopStat(), 1) << "a tap before the buttons are live is ignored";
    }
  }
  EXPECT_EQ(atRest, 15) << "live on the fifteenth frame at rest";
  EXPECT_EQ(p->getPopStat(), 2);
  EXPECT_EQ(p->subStep(), 5);
  EXPECT_GE(p->child("next_time._timeText")->alpha(), 1);
  EXPECT_GE(p->child("toTwitter")->alpha(), 1);
}

TEST_F(PopRankUpTest, TheFadeRunsAsTheTableSays) {
  double v = 0;
  // Each value is the one before times 1.2 plus 0.1, so 0.1 leads to 0.22 and then 0.364. The
  // seventh step overshoots 1, which is why alphas elsewhere are checked as at least 1.
  const double expect[] = {0.1, 0.22, 0.364, 0.5368, 0.74416, 0.992992, 1.2915904};
  for (double e : expect) {
    v = PopRankUp::fadeStep(v);
    EXPECT_NEAR(v, e, 1e-9);
  }
}

TEST_F(PopRankUpTest, ClosingRestartsTheFooterBannerThenReportsOnce) {
  auto p = prepared(4, 3);
  EXPECT_FALSE(main()->ad_fotter->isStarted()) << "the banner stops while the dialog is open";
  EXPECT_TRUE(p->child("adBack")->visible()) << "ads are not confirmed yet";
  frameAtRest(*p);
  EXPECT_FALSE(main()->ad_rectan450->isStarted()) << "no rectangle placed before confirmation";
  tap(p->child("toClose"));
  EXPECT_EQ(p->getPopStat(), 3);
  int ones = 0, closedAtOne = -1;
  bool bannerAtOne = false;
  // Keeps stepping after the close so that a repeated 1 would be counted. The callback count and
  // banner state are captured on the very step that reports, proving both were done by then.
  for (int i = 0; i < 20; ++i) {
    frames();
    if (p->_play_loop_int() == 1) {
      ++ones;
      closedAtOne = closed;
      bannerAtOne = main()->ad_fotter->isStarted();
    }
  }
  EXPECT_EQ(ones, 1);
  EXPECT_EQ(closedAtOne, 1);
  EXPECT_TRUE(bannerAtOne);
  EXPECT_FALSE(p->getDummySprite()) << "its backdrop goes with each closing";
}

TEST_F(PopRankUpTest, FlowersIncludingSlotTenSparkleObjectsAndEmptySlotsDoNot) {
  // Picks an order with a flower in the last slot, so a loop in the dialog that stopped at nine
  // would be caught.
  const int no = orderWithFlowerIn(10);
  ASSERT_NE(no, 0);
  auto p = prepared(no, 2);
  auto display = std::dynamic_pointer_cast<TerrariumALL>(p->child("_terrarium"));
  ASSERT_TRUE(display && display->canReload);
  for (int slot = 1; slot <= 10; ++slot) {
    auto figure = display->_secchi_mc[slot];
    auto s = p->sparkle(slot);
    ASSERT_TRUE(s);
    if (figure->myShurui == Main::FRAME_PLANT_FLOWER) {
      EXPECT_TRUE(s->visible()) << "slot " << slot;
      // Column 3 is the new rank, since the order was prepared at rank 2.
      EXPECT_EQ(s->currentFrame(), pro().plant_frame_vec[figure->myNo][3]) << "slot " << slot;
      // The sparkle shares the figures' parent clip, so the two x values can be compared directly.
      EXPECT_EQ(s->parent(), display->_in);
      EXPECT_DOUBLE_EQ(s->x(), figure->x());
    } else if (figure->myShurui != Main::FRAME_PLANT_WOOD) {
      EXPECT_FALSE(s->visible()) << "slot " << slot;
    }
  }
}

TEST_F(PopRankUpTest, ShareTextAndPicture) {
  auto p = prepared(23, 2);
  const auto order = OrderListManager::forOrder(pro(), 23);
  EXPECT_EQ(p->shareText(), "NO.23「" + order.title + "」\n育成中！");
  auto picture = p->sharePicture();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 600);
  // The top byte of the pixel is its alpha; anything above 0 means something was painted at the
  // centre.
  EXPECT_NE(picture->getPixel32(300, 300) >> 24, 0u) << "the composition was drawn";
  auto back = cliputil::clipAt(*p, "_in.bottles.bottleBack");
  EXPECT_EQ(back->currentFrame(), order.skinNo + (3 - 1) * 3);
}

TEST_F(PopRankUpTest, ASecondRankUpRefillsTheSameDisplay) {
  auto p = prepared(5, 1);
  auto display = std::dynamic_pointer_cast<TerrariumALL>(p->child("_terrarium"));
  // Kept as a pointer so the later comparison can tell a refilled figure from a newly built one.
  const auto figure = display->_secchi_mc[2];
  frameAtRest(*p);
  tap(p->child("toClose"));
  for (int i = 0; i < 20; ++i) {
    frames();
    p->_play_loop_int();
  }
  growOrder(5, 2);
  p->_set_rankup();
  EXPECT_EQ(p->newRank(), 3);
  EXPECT_EQ(display->_secchi_mc[2], figure) << "refilled, not rebuilt";
  // Opening again needs its own _set, because the backdrop of the first opening was removed when
  // that one closed.
  p->_set([] {});
  EXPECT_TRUE(p->getDummySprite()) << "a new backdrop for the new opening";
}

}  // namespace
