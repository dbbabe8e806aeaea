/*
 * Checks the rank-up show, first as a bare step counter and then on the full display. RankUpRun
 * decides on which step a slot plays and when the run ends. TerrariumAnime's _play_loop takes one
 * such step, bursts that slot's figure with smoke and a sound, and returns true once at the end.
 * Only slots with trees or flowers play, in slot order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bottle_fixture.h"
#include "growing/ClearPlantBase.h"
#include "growing/OrnamentBase.h"
#include "growing/TerrariumAnime.h"

namespace {

using bottletest::BottleTest;

struct RunCase {
  const char* name;
  std::vector<int> growing;  // slots holding trees or flowers
  std::vector<int> playsOn;  // the steps on which they play
  int endsOn;
};

class RankUpRunSteps : public ::testing::TestWithParam<RunCase> {};

// Empty slots cost no steps: slot 10 alone plays on step 2, just as slot 3 does when it comes
// first. The end comes 13 steps after the last play, so three plants play on 2, 4 and 6 and end on
// 19, and ten end on 20 + 13 = 33.
TEST_P(RankUpRunSteps, PlaysEverySecondStepThenWaits) {
  const RunCase& c = GetParam();
  std::array<bool, 11> g{};
  for (int s : c.growing) g[static_cast<size_t>(s)] = true;
  RankUpRun run;
  EXPECT_FALSE(run.step().ended);  // before any start: nothing
  run.start(g, 12);
  std::vector<int> played, plays;
  int ended = 0;
  // Sixty steps reach well past the longest run, so a second end would be caught.
  for (int step = 1; step <= 60; ++step) {
    auto s = run.step();
    if (s.slot) {
      played.push_back(s.slot);
      plays.push_back(step);
    }
    if (s.ended) {
      EXPECT_EQ(ended, 0) << "ended twice";
      ended = step;
    }
  }
  EXPECT_EQ(played, c.growing);
  EXPECT_EQ(plays, c.playsOn);
  EXPECT_EQ(ended, c.endsOn);
  EXPECT_EQ(run.animeStatus, RankUpRun::ANIME_NONE);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RankUpRunSteps,
                         ::testing::Values(RunCase{"ThreeFlowers", {3, 4, 8}, {2, 4, 6}, 19},
                                           RunCase{"TreeFirst", {1, 2}, {2, 4}, 17},
                                           RunCase{"LastSlotOnly", {10}, {2}, 15},
                                           RunCase{"AllTen",
                                                   {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                                   {2, 4, 6, 8, 10, 12, 14, 16, 18, 20},
                                                   33},
                                           RunCase{"NothingGrowsEndsWithoutPlaying", {}, {}, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

class TerrariumAnimeTest : public BottleTest {
 protected:
  std::shared_ptr<TerrariumAnime> make() {
    auto t = std::make_shared<TerrariumAnime>(world.services());
    t->initialize();
    stage->addChild(t);
    return t;
  }
};

TEST_F(TerrariumAnimeTest, OrderOneBurstsItsThreeFlowersWithSmokeAndEndsOnStep19) {
  world.rank = 2;
  auto t = make();
  t->_set_variable_arr(OrderListManager::forOrder(pro(), 1), 1, 2);
  for (int i = 1; i <= 10; ++i) {
    auto& f = t->_secchi_mc_a[static_cast<size_t>(i)];
    ASSERT_TRUE(f) << i;
    // Figures wait on the last frame of their clip until their turn comes.
    EXPECT_EQ(f->currentFrame(), ClearPlantBase::LAST_FRAME);
    EXPECT_EQ(f->visible(), f->_get_shurui() != OrnamentBase::FRAME_NONE) << i;
  }
  t->startPlantAnime();
  std::vector<int> soundSteps;
  int endedOn = 0;
  for (int step = 1; step <= 40; ++step) {
    size_t before = world.sounds.size();
    // A second end would turn the value into -1, so the 19 expected below also proves that the run
    // ended just once.
    if (t->_play_loop()) endedOn = endedOn ? -1 : step;
    if (world.sounds.size() > before) soundSteps.push_back(step);
  }
  EXPECT_EQ(soundSteps, (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(endedOn, 19);
  EXPECT_EQ(world.sounds, std::vector<std::string>(3, "seSmoke"));
  // The flowers grew from the stored rank into the next; their smoke stands in front.
  for (int s : {3, 4, 8}) {
    auto& f = t->_secchi_mc_a[static_cast<size_t>(s)];
    auto holder = ornamentHolder(*f->in(), 2);
    // The stored rank is 2, so after the burst the flower stands on frame 3, the next rank.
    EXPECT_EQ(ornamentItem(*holder, f->myNo)->currentFrame(), 3) << s;
    auto& smoke = t->smokeMCs[static_cast<size_t>(s)];
    EXPECT_EQ(smoke->parent(), t->_in);
    EXPECT_DOUBLE_EQ(smoke->x(), f->x());
    EXPECT_EQ(smoke->className(), "FlowerSmoke");
  }
  // The smoke clip of slot 1 exists but was never attached, because the slot holds no plant. Smoke
  // joins _in when its slot bursts.
  EXPECT_FALSE(t->smokeMCs[1]->parent());
}

TEST_F(TerrariumAnimeTest, TreeSlotPuffsTreeSmokeAndARankAboveFiveShowsFive) {
  world.rank = 7;
  auto t = make();
  t->_set_variable_arr(layout({{1, 6}, {3, 2}}), 3, 4);
  t->startPlantAnime();
  // Two steps are needed, since the first plant plays on step 2.
  t->_play_loop();
  t->_play_loop();
  EXPECT_EQ(t->smokeMCs[1]->parent(), t->_in);
  EXPECT_EQ(t->smokeMCs[1]->className(), "WoodSmoke");
  auto& tree = t->_secchi_mc_a[1];
  EXPECT_EQ(ornamentItem(*ornamentHolder(*tree->in(), 1), 6)->currentFrame(), 5);
  EXPECT_TRUE(t->_secchi_mc_a[2]->visible());  // the object shows but never bursts
  EXPECT_EQ(t->_secchi_mc_a[2]->currentFrame(), ClearPlantBase::LAST_FRAME);
}

TEST_F(TerrariumAnimeTest, RebuildWithAnotherKindUsesThatKindsFiguresAndPoints) {
  auto t = make();
  t->_set_variable_arr(OrderListManager::forOrder(pro(), 1), 1, 1);
  auto firstIn = t->_in;
  t->_set_variable_arr(OrderListManager::forOrder(pro(), 41), 5, 1);
  EXPECT_NE(t->_in, firstIn);
  EXPECT_EQ(t->nowFrame, 5);
  const auto& pos = pro().terrariumPos(5);
  for (int i = 1; i <= 10; ++i) {
    auto& f = t->_secchi_mc_a[static_cast<size_t>(i)];
    EXPECT_EQ(f->parent(), t->_in);
    EXPECT_DOUBLE_EQ(f->x(), pos[static_cast<size_t>(i)][1]);
    EXPECT_DOUBLE_EQ(f->y(), pos[static_cast<size_t>(i)][2] + 3);
  }
  // Gathers the figures' y values in drawing order. If they are sorted, a figure lower on the
  // screen is drawn over those above it.
  std::vector<double> ys;
  for (const auto& c : t->_in->children())
    for (int i = 1; i <= 10; ++i)
      if (c == t->_secchi_mc_a[static_cast<size_t>(i)]) ys.push_back(c->y());
  EXPECT_TRUE(std::is_sorted(ys.begin(), ys.end()));
  EXPECT_EQ(t->_in->getChildAt(t->_in->numChildren() - 1), t->front_glass);
}

TEST_F(TerrariumAnimeTest, ALayoutWithoutPlantsNeverLooksPastTheTenthSlot) {
  auto t = make();
  // Slot 1 is empty and slots 2 and 3 hold objects, so the search for a growing slot runs through
  // all ten and must stop there. With no plays, the end comes on step 13 without a sound.
  t->_set_variable_arr(layout({{0, 0}, {3, 1}, {3, 2}}), 2, 1);
  t->startPlantAnime();
  int ended = 0;
  for (int step = 1; step <= 20; ++step)
    if (t->_play_loop()) ended = step;
  EXPECT_EQ(ended, 13);
  EXPECT_TRUE(world.sounds.empty());
}

}  // namespace
