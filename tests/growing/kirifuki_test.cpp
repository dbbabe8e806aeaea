/*
 * Tests the sprayer panel and the spray animation as separate pieces on a running app. The panel
 * takes the time as an argument, so a test can spend many sprays at one instant or jump ahead
 * without running frames. It loads the full-at time from the save, changes its own copy while
 * spraying, and writes it back on saving or removal. The animation opens, sprays in cycles and
 * closes; its step returns a code that tells the caller when to spray and when it has closed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "frame/BitmapDataMaster.h"
#include "frame/MySound.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "growing/KirifukiAnim.h"
#include "growing/KirifukiMC.h"
#include "growing_fixture.h"
#include "platform/display/Bitmap.h"

namespace {

using cliputil::childAt;
using cliputil::clipAt;
using cliputil::textIn;

// Works on order 1 at rank 1 and reads the panel's texts and bitmaps by their path.
class KirifukiTest : public growingtest::GrowingApp {
 protected:
  void SetUp() override {
    GrowingApp::SetUp();
    growOrder(1, 1);
    // The instant the tests spray at, taken after the base set-up because the clock belongs to the
    // app that it starts.
    t0 = clock()._get_timer();
  }
  std::shared_ptr<KirifukiMC> makePanel() { return add(std::make_shared<KirifukiMC>()); }
  std::shared_ptr<rt::Bitmap> bitmapIn(const KirifukiMC& k, const char* path) {
    auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(childAt(k, path));
    // Null stands for an empty container as well as for one with several children, so the tests
    // can use it to prove that a gauge was dropped.
    if (!c || c->numChildren() != 1) return nullptr;
    return std::dynamic_pointer_cast<rt::Bitmap>(c->getChildAt(0));
  }
  std::string kaisu(const KirifukiMC& k) { return textIn(k, "suiryouChecker.kaisu"); }
  std::string minutes(const KirifukiMC& k) { return textIn(k, "suiryouChecker.min"); }
  double t0 = 0;
};

TEST_F(KirifukiTest, BuiltFullShowsTheCapacityAndTheFullGauge) {
  auto k = makePanel();
  EXPECT_EQ(textIn(*k, "suiryouChecker.jougen"), "200");
  EXPECT_EQ(kaisu(*k), "200");
  EXPECT_EQ(minutes(*k), "0");
  EXPECT_EQ(k->shownWaterFrame(), 100);
  auto water = bitmapIn(*k, "toKirihuki._water");
  ASSERT_TRUE(water);
  // The same object as in the master's list, at index 100 for a full sprayer.
  EXPECT_EQ(water->bitmapData(), main()->bitmapDataMaster->suiryouBitDataVec_cash()[100]);
  EXPECT_EQ(water->scaleY(), -1) << "mirrored so the water rises from the bottom";
  EXPECT_FALSE(childAt(*k, "effect1")->visible());
  EXPECT_FALSE(childAt(*k, "effect2")->visible());
}

TEST_F(KirifukiTest, TwoHundredAndOneSpraysAtOneInstantSpendTwoHundred) {
  auto k = makePanel();
  int accepted = 0;
  // Adds up the accepted sprays: _kirifuki answers true when it spent one and false when the
  // sprayer is empty.
  for (int i = 0; i < 201; ++i) accepted += k->_kirifuki(t0);
  EXPECT_EQ(accepted, 200);
  EXPECT_EQ(kaisu(*k), "0");
  EXPECT_EQ(minutes(*k), "30");
  EXPECT_EQ(k->shownWaterFrame(), 0);
  EXPECT_TRUE(k->_kirifuki(t0 + 9000)) << "9 s later one more";
  EXPECT_FALSE(k->_kirifuki(t0 + 9000));
}

TEST_F(KirifukiTest, AFirstSprayShows199ThenTheNextRefreshShowsFullAgain) {
  auto k = makePanel();
  ASSERT_TRUE(k->_kirifuki(t0));
  EXPECT_EQ(kaisu(*k), "199");
  // The spray itself draws 199 at once by counting one off. The next refresh works from the debt
  // instead, 9000 - 501 = 8499 ms, which is less than one whole refill.
  k->_play_loop(t0 + 400);
  EXPECT_EQ(kaisu(*k), "199") << "no refresh within 500 ms";
  k->_play_loop(t0 + 501);
  EXPECT_EQ(kaisu(*k), "200") << "a debt under 9 s counts as full";
}

TEST_F(KirifukiTest, EachSprayAddsAShareOfTheLevelsDurationAndTheLevelRisesPastItsDuration) {
  save().wet_lv_save(1);
  // Starting from no wetness makes the limit after one spray equal to one share, the whole seconds
  // of the duration over 22.
  clock().wet_time_limit = 0;
  auto k = makePanel();
  const double full = pro().getWetMaxTime(1);
  ASSERT_TRUE(k->_kirifuki(t0));
  EXPECT_NEAR(clock()._get_wet_time_limit(), std::floor(full) / 22, 1e-9);
  // No frames run here, so nothing dries between the sprays. 22 shares make up the whole seconds
  // of the duration, which does not pass it; the 23rd does, and raises the level.
  for (int i = 1; i < 22; ++i) ASSERT_TRUE(k->_kirifuki(t0));
  EXPECT_EQ(save().wet_lv_load(), 1) << "22 sprays fill the level to its duration";
  ASSERT_TRUE(k->_kirifuki(t0));
  EXPECT_EQ(save().wet_lv_load(), 2);
  auto* wetUp = main()->soundMaster->mySoundManager.getSE(SoundMaster::SE_WET_UP);
  ASSERT_TRUE(wetUp);
  EXPECT_TRUE(wetUp->soundChannel) << "the rise sounds on the growing screen";
}

TEST_F(KirifukiTest, WetnessBarGrowsOverAFullBarOfTheLevelBelow) {
  auto& bdm = *main()->bitmapDataMaster;
  for (int level = 1; level <= 4; ++level) {
    save().wet_lv_save(level);
    // Half the duration puts the bar at step 10 of 20 on every level, so the rounds differ just in
    // the level's own pictures.
    clock().wet_time_limit = pro().getWetMaxTime(level) / 2;
    auto k = makePanel();
    EXPECT_EQ(clipAt(*k, "wet.nameMC")->currentFrame(), level);
    const char* pct[] = {"", "20%", "30%", "40%", "100%"};
    EXPECT_EQ(textIn(*k, "wet.growPercentText"), pct[level]);
    EXPECT_EQ(k->shownWetFrame(), 10);
    auto bar = bitmapIn(*k, "wet.bar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->bitmapData(), bdm.wetBitDataVecs_cash(level)[10]);
    // Moved up by its full height, so the bar stands on its origin and grows upwards.
    EXPECT_EQ(bar->y(), -bar->bitmapData()->height());
    auto back = bitmapIn(*k, "wet.barBack");
    if (level == 1) {
      EXPECT_FALSE(back) << "level 1 shows no back bar";
    } else {
      ASSERT_TRUE(back);
      // Index 20 is the full bar, taken from the set of the level below.
      EXPECT_EQ(back->bitmapData(), bdm.wetBitDataVecs_cash(level - 1)[20]);
    }
    k->_remove();
    main()->removeChild(k);
  }
}

TEST_F(KirifukiTest, RefillPlaysBothEffectsOnceAndShowsFullWithinHalfASecond) {
  auto k = makePanel();
  for (int i = 0; i < 50; ++i) k->_kirifuki(t0);
  ASSERT_EQ(kaisu(*k), "150");
  k->_set_max_suiryo();
  auto e1 = clipAt(*k, "effect1");
  auto e2 = clipAt(*k, "effect2");
  EXPECT_TRUE(e1->visible());
  EXPECT_TRUE(e2->visible());
  // Refilling changes the stored time and starts the effects; the count is left to the timed
  // refresh.
  EXPECT_EQ(kaisu(*k), "150") << "the panel waits for its next refresh";
  double t = t0;
  for (int i = 0; i < 45; ++i) {
    frames();
    // The panel's time is advanced by hand in step with the frames. At i = 10 it has gained 550
    // ms, just past the 500 ms refresh.
    t += 50;
    k->_play_loop(t);
    if (i == 10) {
      EXPECT_EQ(kaisu(*k), "200");
      EXPECT_EQ(minutes(*k), "0");
      EXPECT_EQ(k->shownWaterFrame(), 100);
    }
  }
  EXPECT_FALSE(e1->visible());
  EXPECT_FALSE(e2->visible());
  // The effects stop on their own last frames, 33 and 39, and hide there; 45 rounds are enough for
  // both.
  EXPECT_EQ(e1->currentFrame(), 33);
  EXPECT_EQ(e2->currentFrame(), 39);
  // A full time of 0 is in the past at any instant, which is how a full sprayer is stored.
  EXPECT_EQ(k->fullTime(), 0);
}

TEST_F(KirifukiTest, AStoredTimeFarAheadIsClampedToAnEmptySprayerThatRefillsFromNow) {
  save().suiryou_save(t0 + 10 * 24 * 3600e3);  // the device clock was set back ten days
  auto k = makePanel();
  EXPECT_EQ(kaisu(*k), "0");
  EXPECT_EQ(minutes(*k), "30");
  EXPECT_FALSE(k->_kirifuki(t0));
  // The clamp at t0 leaves 200 refills of debt, and 9 s pay one back. Without it the player would
  // wait out the ten days.
  EXPECT_TRUE(k->_kirifuki(t0 + 9000)) << "one spray back after 9 s, not after ten days";
  k->_saving();
  // The repaired time must reach the save as well, or the next start would load the far one again.
  EXPECT_LE(save().suiryou_load(), t0 + 9000 + 200 * 9000.0);
}

TEST_F(KirifukiTest, SavingAndTimeAwayGoThroughTheStore) {
  auto k = makePanel();
  k->_kirifuki(t0);
  k->_saving();
  EXPECT_DOUBLE_EQ(save().suiryou_load(), t0 + 9000);
  save().suiryou_save(t0 + 18000);
  // After time away the panel takes the time from the save again, replacing its own copy.
  k->updateHouchiTime();
  EXPECT_DOUBLE_EQ(k->fullTime(), t0 + 18000);
}

TEST_F(KirifukiTest, RemoveSavesAndDropsOnlyItsOwnReferencesToTheSharedGauges) {
  auto k = makePanel();
  k->_kirifuki(t0);
  // After one spray 199 are left and the gauge stands at 99, so this is the picture the panel
  // holds when it is removed.
  const auto water100 = main()->bitmapDataMaster->suiryouBitDataVec_cash()[99];
  k->_remove();
  EXPECT_DOUBLE_EQ(save().suiryou_load(), t0 + 9000);
  EXPECT_FALSE(bitmapIn(*k, "toKirihuki._water"));
  EXPECT_FALSE(bitmapIn(*k, "wet.bar"));
  EXPECT_EQ(main()->bitmapDataMaster->suiryouBitDataVec_cash()[99], water100);
  EXPECT_GT(water100->width(), 0) << "the master's picture is intact";
}

// Steps the animation by hand and tallies its return codes: 1 on the frame where a spray goes off,
// 2 on the step where it closes.
class KirifukiAnimTest : public growingtest::GrowingApp {
 protected:
  void SetUp() override {
    GrowingApp::SetUp();
    anim = add(std::make_shared<KirifukiAnim>());
    // One frame lets the clip settle on its resting frame before a test reads it.
    frames();
  }
  int step() {
    frames();
    const int r = anim->_play_loop_bool();
    if (r == 1) ++sprayFrames;
    if (r == 2) ++closes;
    return r;
  }
  void untilActive() {
    // The bound keeps a stuck animation from hanging the test; the assertion after the loop then
    // reports it.
    for (int i = 0; i < 30 && anim->popStat != KirifukiAnim::POPSTAT_ACTIVE; ++i) step();
    ASSERT_EQ(anim->popStat, KirifukiAnim::POPSTAT_ACTIVE);
  }
  void untilClosed() {
    for (int i = 0; i < 200 && anim->popStat != KirifukiAnim::POPSTAT_INACTIVE; ++i) step();
    ASSERT_EQ(anim->popStat, KirifukiAnim::POPSTAT_INACTIVE);
  }
  std::shared_ptr<KirifukiAnim> anim;
  int sprayFrames = 0, closes = 0;
};

TEST_F(KirifukiAnimTest, OneSprayPlaysOneCycleWithItsSoundAndClosesOnce) {
  EXPECT_EQ(anim->currentFrame(), anim->openFrame()) << "rests on its open frame";
  EXPECT_FALSE(anim->visible());
  anim->_set();
  EXPECT_TRUE(anim->visible());
  EXPECT_EQ(anim->popStat, KirifukiAnim::POPSTAT_OPEN);
  untilActive();
  // The sound belongs to the active cycle, so it has been heard by the time the opening is over.
  EXPECT_EQ(count(SoundMaster::SE_KIRIFUKI), 1);
  untilClosed();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(sprayFrames, 1);
  EXPECT_FALSE(anim->visible());
  EXPECT_EQ(count(SoundMaster::SE_KIRIFUKI), 1);
}

// Sprays during a cycle are remembered as a request for one more, not added up: three calls give
// two cycles in total. This keeps fast tapping from leaving a long queue of animations.
TEST_F(KirifukiAnimTest, ThreeSpraysInOneCycleAddOneCycle) {
  anim->_set();
  untilActive();
  step();
  anim->_set();
  anim->_set();
  anim->_set();
  EXPECT_GT(anim->_stock, 0);
  untilClosed();
  EXPECT_EQ(count(SoundMaster::SE_KIRIFUKI), 2);
  EXPECT_EQ(sprayFrames, 2);
  EXPECT_EQ(closes, 1);
}

TEST_F(KirifukiAnimTest, ASprayDuringTheOpeningAddsNoCycle) {
  anim->_set();
  step();
  step();
  ASSERT_EQ(anim->popStat, KirifukiAnim::POPSTAT_OPEN);
  anim->_set();
  // The cycle about to start already covers this spray, so nothing is put in stock.
  EXPECT_EQ(anim->_stock, 0);
  untilClosed();
  EXPECT_EQ(count(SoundMaster::SE_KIRIFUKI), 1);
}

TEST_F(KirifukiAnimTest, ASprayWhileClosingReopensAtTheMirrorFrame) {
  anim->_set();
  untilActive();
  for (int i = 0; i < 60 && anim->popStat != KirifukiAnim::POPSTAT_CLOSE; ++i) step();
  ASSERT_EQ(anim->popStat, KirifukiAnim::POPSTAT_CLOSE);
  while (anim->currentFrame() < anim->stopFrame() + 4) step();
  ASSERT_EQ(anim->currentFrame(), anim->stopFrame() + 4);
  anim->_set();
  EXPECT_EQ(anim->popStat, KirifukiAnim::POPSTAT_OPEN);
  // Four frames past the stop frame on the way out matches four before it on the way in, so the
  // reversal goes on from the same position without a jump.
  EXPECT_EQ(anim->currentFrame(), anim->stopFrame() - 4);
  untilActive();
  EXPECT_EQ(count(SoundMaster::SE_KIRIFUKI), 2);
  untilClosed();
  // The interrupted closing is not reported; the code 2 comes just once, when the animation really
  // ends.
  EXPECT_EQ(closes, 1);
}

// Closing must leave the object ready for use: the same animation opens again and reports a second
// close of its own.
TEST_F(KirifukiAnimTest, ASprayAfterItClosedOpensItAgain) {
  anim->_set();
  untilActive();
  untilClosed();
  anim->_set();
  EXPECT_EQ(anim->popStat, KirifukiAnim::POPSTAT_OPEN);
  untilActive();
  untilClosed();
  EXPECT_EQ(closes, 2);
}

}  // namespace
