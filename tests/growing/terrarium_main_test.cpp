/*
 * Drives a TerrariumMain on a test stage, with a fixture world that holds the order, the rank and
 * the kodama count. make() fills the world, builds the screen, adds it to the stage and runs
 * _set(), so a test starts from a laid-out bottle. From there the tests call the screen's own
 * methods by hand, one _kirifuki_play_loop() per frame, and read its flags, counters and slot
 * vectors. Slots run from 1 to 10, which is why the loops start at 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bottle_fixture.h"
#include "growing/BottleLayout.h"
#include "growing/KitPos.h"
#include "growing/OrnamentBase.h"
#include "growing/PlantEffect.h"
#include "growing/TamaManager.h"
#include "growing/TerrariumMain.h"
#include "platform/device/Random.h"

namespace {

using bottletest::BottleTest;

class TerrariumMainTest : public BottleTest {
 protected:
  // Order and rank go into the world before the screen is built from its services. Other stored
  // values, such as kodama, have to be set by the test before it calls this.
  std::shared_ptr<TerrariumMain> make(int order, int rank) {
    world.order = order;
    world.rank = rank;
    auto t = std::make_shared<TerrariumMain>(world.services());
    t->initialize();
    stage->addChild(t);
    t->_set();
    return t;
  }
  // Goes down two levels. Frame 1 of the effect picks the holder _in1 and the mist names, another
  // frame picks _in2 and the bloom names; the holder's own frame then picks the child. Null when
  // the holder or that child is missing or is no MovieClip.
  static std::shared_ptr<rt::MovieClip> variantOf(rt::MovieClip& effect) {
    auto holder = std::dynamic_pointer_cast<rt::MovieClip>(
        effect.getChildByName(effect.currentFrame() == 1 ? "_in1" : "_in2"));
    if (!holder) return nullptr;
    const char* name = effect.currentFrame() == 1
                           ? plant_effect::mistVariantName(holder->currentFrame())
                           : plant_effect::bloomVariantName(holder->currentFrame());
    return std::dynamic_pointer_cast<rt::MovieClip>(holder->getChildByName(name));
  }
  // A variant resting on its last frame counts as finished, and an effect without a variant counts
  // as not running.
  static bool running(rt::MovieClip& effect) {
    auto v = variantOf(effect);
    return v && v->currentFrame() < v->totalFrames();
  }
};

TEST_F(TerrariumMainTest, SeriesFourAtRankThreeStacksInSlotOrder) {
  auto t = make(34, 3);
  EXPECT_EQ(t->currentFrame(), 4);
  EXPECT_EQ(t->current_bottle->name(), "_in4");
  std::vector<int> order;
  // Children that are no slot figure, such as the front glass, match nothing here, so order lists
  // slot numbers alone, from back to front.
  for (const auto& c : t->current_bottle->children())
    for (int i = 1; i <= 10; ++i)
      if (c == t->_secchi_mc[static_cast<size_t>(i)]) order.push_back(i);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(t->current_bottle->getChildAt(t->current_bottle->numChildren() - 1), t->front_glass);
  EXPECT_DOUBLE_EQ(t->_secchi_mc[1]->tapBox()->height(), 360);
  for (int i = 1; i <= 10; ++i) {
    auto& f = t->_secchi_mc[static_cast<size_t>(i)];
    if (f->myShurui == 1 || f->myShurui == 2) {
      EXPECT_EQ(f->myRank, 3);
    }
    auto p = bottle_layout::figurePoint(pro(), 4, i);
    EXPECT_DOUBLE_EQ(f->y(), p.y);
    EXPECT_FALSE(t->_kit_pos_vec[static_cast<size_t>(i)]->visible());
  }
  EXPECT_TRUE(t->tamaManager->visible());
}

// No order, and a stored number outside the catalog's 1..50, which reads as none.
TEST_F(TerrariumMainTest, NoOrderShowsAnEmptyForestBottleWithHiddenSpirits) {
  for (int order : {0, 51, -3}) {
    SCOPED_TRACE(order);
    // Set again in each round, because the end of the round before left 11 in the world.
    world.kodama = 4;
    // The orders outside the catalog come with rank 9, so the zero ranks below show that a stored
    // rank is not used without an order.
    auto t = make(order, order == 0 ? 0 : 9);
    EXPECT_EQ(t->currentFrame(), 1);
    for (int i = 1; i <= 10; ++i) {
      const auto& f = t->_secchi_mc[static_cast<size_t>(i)];
      EXPECT_EQ(f->myShurui, OrnamentBase::FRAME_NONE);
      EXPECT_EQ(f->myRank, 0);
    }
    EXPECT_DOUBLE_EQ(t->_secchi_mc[1]->tapBox()->height(), 0);
    EXPECT_FALSE(t->tamaManager->visible());
    world.kodama = 11;
    t->updateTamaCount();  // nothing while no order grows
    EXPECT_EQ(t->tamaManager->outCount(), 4);
  }
}

TEST_F(TerrariumMainTest, FirstSprayMakesTheRowAtTheFiguresAndMistsThePlants) {
  auto t = make(1, 2);
  t->_kirifuki_set();
  ASSERT_EQ(t->plant_effect_add_flg, 1);
  EXPECT_EQ(t->kirifuki_flg, 1);
  // Read after the spray, so that the glass and the effects are compared by their indexes in the
  // same child list.
  int glass = t->current_bottle->getChildIndex(t->front_glass);
  for (int i = 1; i <= 10; ++i) {
    auto& e = t->plant_effect_vec[static_cast<size_t>(i)];
    auto& f = t->_secchi_mc[static_cast<size_t>(i)];
    ASSERT_TRUE(e);
    EXPECT_DOUBLE_EQ(e->x(), f->x());
    EXPECT_DOUBLE_EQ(e->y(), f->y());
    EXPECT_GT(t->current_bottle->getChildIndex(e), glass);
    bool plant = f->myShurui == 1 || f->myShurui == 2;
    EXPECT_EQ(running(*e), plant) << "slot " << i;
    if (plant) {
      EXPECT_NE(f->kirifuki_flg, 0);
    }
  }
  // Slot 1's clip ends in front.
  EXPECT_GT(t->current_bottle->getChildIndex(t->plant_effect_vec[1]),
            t->current_bottle->getChildIndex(t->plant_effect_vec[10]));
  // The squash ends on the 18th frame; the countdown does not move meanwhile.
  int cnt = t->kirakira_cnt;
  // 17 calls leave the flag at 1 and the next one clears it, which pins the length at exactly 18.
  for (int i = 0; i < 17; ++i) t->_kirifuki_play_loop();
  EXPECT_EQ(t->kirifuki_flg, 1);
  EXPECT_EQ(t->kirakira_cnt, cnt);
  t->_kirifuki_play_loop();
  EXPECT_EQ(t->kirifuki_flg, 0);
  EXPECT_EQ(t->kirakira_cnt, cnt);
}

TEST_F(TerrariumMainTest, BloomedBottleSparklesOnItsFirstFrameFromARowTenPixelsUp) {
  // A fixed seed makes the random choice of sparkling slots the same on each run.
  rt::random().seed(5);
  auto t = make(1, 5);
  t->_kirifuki_play_loop();
  ASSERT_EQ(t->plant_effect_add_flg, 1);
  auto& f = t->_secchi_mc[3];
  EXPECT_DOUBLE_EQ(t->plant_effect_vec[3]->y(), f->y() - 10);
  int sparkling = 0;
  for (int i = 1; i <= 10; ++i)
    if (t->plant_effect_vec[static_cast<size_t>(i)]->currentFrame() == 2 &&
        running(*t->plant_effect_vec[static_cast<size_t>(i)]))
      ++sparkling;
  EXPECT_EQ(sparkling, 1);
  EXPECT_EQ(t->kirakira_cnt, 16);
  // A spray on a bloomed bottle squashes nothing and the flag falls back on the next frame.
  t->_kirifuki_set();
  t->_kirifuki_play_loop();
  EXPECT_EQ(t->kirifuki_flg, 0);
}

TEST_F(TerrariumMainTest, ATryWhileEverySparkleRunsStartsNothingAndWaitsFifty) {
  rt::random().seed(9);
  auto t = make(1, 5);
  t->_kirifuki_play_loop();  // one sparkle starts
  // Keep every bloomed slot's sparkle mid-run.
  for (int i = 1; i <= 10; ++i) {
    auto& f = t->_secchi_mc[static_cast<size_t>(i)];
    if (!f->_kaika_check()) continue;
    auto& e = t->plant_effect_vec[static_cast<size_t>(i)];
    plant_effect::startBloomFor(*e, pro(), *f);
    // Frame 5 lies before the variant's end, so running() holds for it and the slot is no
    // candidate for a new sparkle.
    variantOf(*e)->gotoAndPlay(5);
  }
  // Emptied by hand, so that finding it empty afterwards shows that this try collected no slot.
  t->_random_vec.clear();
  // A countdown of 0 makes the next call a try. It reads 49 afterwards, so one of the fifty frames
  // is already spent in that call.
  t->kirakira_cnt = 0;
  t->_kirifuki_play_loop();
  EXPECT_TRUE(t->_random_vec.empty());
  EXPECT_EQ(t->kirakira_cnt, 49);
}

TEST_F(TerrariumMainTest, ARankUpReranksTheFiguresButKeepsTheTreeBox) {
  auto t = make(2, 3);  // order 2 has a tree in slot 1
  ASSERT_EQ(t->_secchi_mc[1]->myShurui, OrnamentBase::FRAME_WOOD);
  world.rank = 4;
  t->_rank_up_change();
  EXPECT_EQ(t->_secchi_mc[1]->myRank, 4);
  // The height is the 360 that a rank 3 bottle also shows in the first test, so the new rank has
  // not resized the box.
  EXPECT_DOUBLE_EQ(t->_secchi_mc[1]->tapBox()->height(), 360);
}

TEST_F(TerrariumMainTest, SpiritsComeFromTheStoredCountAndRefuseTapsInRankUpMode) {
  world.kodama = 6;
  auto t = make(12, 2);
  EXPECT_EQ(t->tamaManager->outCount(), 6);
  t->_setRankUpMode(true);
  EXPECT_TRUE(t->tamaManager->unableTap);
  world.kodama = 11;
  // With an order growing the new count is taken over, 6 to 11; without one the same call leaves
  // the spirits as they were.
  t->updateTamaCount();
  EXPECT_EQ(t->tamaManager->outCount(), 11);
  t->_tamaSaving();
  EXPECT_EQ(world.kodama, 11);
  // Removal must give back the click records and empties the slot vector, so slots may not be
  // indexed after it.
  t->_remove();
  EXPECT_EQ(world.clicks->recordCount(), 0u);
  EXPECT_TRUE(t->_secchi_mc.empty());
}

}  // namespace
