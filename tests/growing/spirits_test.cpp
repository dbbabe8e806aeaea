/*
 * Checks the spirits that hover above a bottle: where their home points lie, how they spawn, how a
 * touch collects them and what is stored. A fake clock moves 50 ms a frame, and TamaManager's
 * _play_loop then spawns, moves and bursts spirits, returning the number of bursts that ended. A
 * spirit goes from hidden (action 0) through MOVE to STOP, and a touch sends it to GET and back to
 * hidden. Thirty spirit objects are reused as slots, so the count out can't pass 30.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bottle_fixture.h"
#include "growing/KodamaMove.h"
#include "growing/TamaManager.h"
#include "platform/device/Random.h"

namespace {

using bottletest::BottleTest;

// Draws from the shared generator that the tests seed, so the random layouts come out the same on
// each run.
int rnd(int lo, int hi) {
  return static_cast<int>(rt::random().range(lo, hi));
}

// Twenty random layouts per kind are checked against the bounds. Points are numbered from 1, and y
// is negative because homes lie above the manager's origin.
TEST(TamaRules, HomePointsStayInsideTheirBoundsForEveryKind) {
  rt::random().seed(7);
  for (int kind = 1; kind <= 5; ++kind) {
    for (int run = 0; run < 20; ++run) {
      auto h = tama_rules::buildHomes(kind, rnd);
      ASSERT_LE(h.count(), 60);
      for (int i = 1; i <= h.count(); ++i) {
        EXPECT_GE(h.x[static_cast<size_t>(i)], TamaManager::TAMA_POSX_MIN);
        EXPECT_LE(h.x[static_cast<size_t>(i)], TamaManager::TAMA_POSX_MAX);
        EXPECT_GE(h.y[static_cast<size_t>(i)], TamaManager::TAMA_POSY_MIN);
        EXPECT_LT(h.y[static_cast<size_t>(i)], 0);
      }
      if (kind == 1) {
        EXPECT_GE(h.count(), 20) << "forest arcs hold many points";
      }
      if (kind == 5) {
        EXPECT_LE(h.count(), 14) << "the snow bottle's first arc is already high";
      }
    }
  }
}

TEST(TamaRules, PointsOutsideTheSidesAreSkippedAndTheArcsRunLeftToRight) {
  // A generator that returns its lower limit takes the chance out of the layout, so exact
  // coordinates can be expected.
  auto h = tama_rules::buildHomes(1, [](int lo, int) { return lo; });
  ASSERT_GE(h.count(), 2);
  // 45° gives x -296, outside the sides: the first point kept is at 55° on the first arc.
  EXPECT_EQ(h.x[1], -240);
  EXPECT_EQ(h.y[1], -344);
  EXPECT_GT(h.x[2], h.x[1]);
}

class SpiritsTest : public BottleTest {
 protected:
  void SetUp() override {
    BottleTest::SetUp();
    rt::random().seed(3);
  }
  // Builds a manager the way a screen does. The stored count must be in world before _set, which
  // reads it to decide how many spirits start at home. The holder goes on the stage first, so that
  // localToGlobal in the touch helpers gives stage positions.
  std::shared_ptr<TamaManager> make(int stored, int kind = 1) {
    world.kodama = stored;
    auto t = std::make_shared<TamaManager>(world.services());
    t->initialize();
    holder->setX(320);
    holder->setY(800);
    stage->addChild(holder);
    holder->addChild(t);
    t->_set(kind);
    return t;
  }
  // One frame of the screen: the stage's tick, then the manager's step.
  int frame(TamaManager& t) {
    time.advance(50);
    stage->tick();
    return t._play_loop();
  }
  void press(const KodamaMove& k) {
    auto p = k.localToGlobal({0, 0});
    stage->pointerMove(p.x, p.y);
    stage->pointerDown(p.x, p.y);
    stage->pointerUp(p.x, p.y);
  }
  // Starts 200 px away on both axes, so the second move carries the pointer onto the spirit from
  // outside.
  void slideOnto(const KodamaMove& k) {
    auto p = k.localToGlobal({0, 0});
    stage->pointerMove(p.x - 200, p.y - 200);
    stage->pointerMove(p.x, p.y);
  }
  std::shared_ptr<rt::Sprite> holder = std::make_shared<rt::Sprite>();
};

// Hidden spirits are registered for clicks as well, with their flag off. That is why the record
// count is 30 while just 7 can be pressed.
TEST_F(SpiritsTest, StoredSpiritsHoverAtHomeAndTheRestWaitHidden) {
  auto t = make(7);
  EXPECT_EQ(t->outCount(), 7);
  for (int i = 1; i <= 30; ++i) {
    auto k = t->spirit(i);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->visible(), i <= 7) << i;
    EXPECT_EQ(t->action(i), i <= 7 ? TamaManager::MOVE_TAMA_ACTION_STOP : 0) << i;
    EXPECT_EQ(world.clicks->getClickFlg(k), i <= 7) << i;
  }
  EXPECT_EQ(world.clicks->recordCount(), 30u);
}

TEST_F(SpiritsTest, OneSpiritFliesInEveryFiveSecondsAndSettles) {
  auto t = make(0);
  int spawned = 0, frames = 0;
  while (frames < 101) {  // 101 frames of 50 ms: 5.05 s
    frame(*t);
    ++frames;
    if (t->outCount() > spawned) {
      spawned = t->outCount();
      // Frame 100 brings the clock to exactly 5000 ms and nothing has spawned by then; the spirit
      // appears on frame 101.
      EXPECT_EQ(frames, 101);
    }
  }
  ASSERT_EQ(t->outCount(), 1);
  EXPECT_EQ(t->action(1), TamaManager::MOVE_TAMA_ACTION_MOVE);
  EXPECT_LT(t->spirit(1)->y(), -600);  // still high above its home
  for (int i = 0; i < 200 && t->action(1) == TamaManager::MOVE_TAMA_ACTION_MOVE; ++i) frame(*t);
  EXPECT_EQ(t->action(1), TamaManager::MOVE_TAMA_ACTION_STOP);
  auto home = t->homeOf(1);
  EXPECT_NEAR(t->spirit(1)->y(), t->homes().y[static_cast<size_t>(home)], 4);
  EXPECT_FALSE(world.clicks->getClickFlg(t->spirit(1)));  // flown in: no press
}

TEST_F(SpiritsTest, AtTheCapADueSpawnIsLostAndTheNextOneFillsAFreedSlot) {
  auto t = make(30);
  for (int i = 0; i < 101; ++i) frame(*t);  // one spawn came due
  EXPECT_EQ(t->outCount(), 30);
  press(*t->spirit(30));  // the topmost, which no other spirit can cover
  int bursts = 0, frames = 0;
  // A spirit taken by a touch still counts as out until its burst ends, so the count stays at 30
  // while this loop runs.
  while (t->outCount() == 30 && frames < 200) {
    bursts += frame(*t);
    ++frames;
  }
  EXPECT_EQ(bursts, 1);
  EXPECT_EQ(t->action(30), 0);
  // The freed slot waits for the next due spawn, then takes it.
  int more = 0;
  while (t->outCount() < 30 && more < 200) {
    frame(*t);
    ++more;
  }
  EXPECT_EQ(t->outCount(), 30);
  EXPECT_EQ(t->action(30), TamaManager::MOVE_TAMA_ACTION_MOVE);
  // The spawn lost at the cap starts a new wait. If it were kept pending, the freed slot would be
  // filled almost at once and the sum would stay far below 95.
  EXPECT_GT(frames + more, 95);  // not before the 5 s came round again
}

TEST_F(SpiritsTest, ATouchCollectsOnceAndTheBurstEndsOnce) {
  auto t = make(3);
  press(*t->spirit(2));
  EXPECT_EQ(t->action(2), TamaManager::MOVE_TAMA_ACTION_GET);
  EXPECT_EQ(world.sounds, std::vector<std::string>{"kaishu"});
  EXPECT_FALSE(world.clicks->getClickFlg(t->spirit(2)));
  // The spirit is already in GET, so neither this call nor the slide may play a second sound or
  // start a second burst.
  t->collect(2);  // a second touch on a taken spirit
  slideOnto(*t->spirit(2));
  EXPECT_EQ(world.sounds.size(), 1u);
  int bursts = 0;
  for (int i = 0; i < 90; ++i) bursts += frame(*t);  // under 5 s: no new spirit meanwhile
  EXPECT_EQ(bursts, 1);
  EXPECT_EQ(t->outCount(), 2);
  EXPECT_EQ(std::count(world.sounds.begin(), world.sounds.end(), "seBrokenKodama"), 1);
  EXPECT_FALSE(t->spirit(2)->visible());
  EXPECT_EQ(t->spirit(2)->x(), TamaManager::PARK);
}

// unableTap blocks touches only. The clock keeps counting, so after 101 frames a third spirit is
// out.
TEST_F(SpiritsTest, UnableTapIgnoresPressesAndSlidesButSpawningGoesOn) {
  auto t = make(2);
  t->unableTap = true;
  press(*t->spirit(1));
  slideOnto(*t->spirit(2));
  EXPECT_EQ(t->action(1), TamaManager::MOVE_TAMA_ACTION_STOP);
  EXPECT_EQ(t->action(2), TamaManager::MOVE_TAMA_ACTION_STOP);
  EXPECT_TRUE(world.sounds.empty());
  for (int i = 0; i < 101; ++i) frame(*t);
  EXPECT_EQ(t->outCount(), 3);
}

TEST_F(SpiritsTest, ASpiritThatFlewInIsCollectedByATouchMovingOntoIt) {
  auto t = make(0);
  for (int i = 0; i < 101; ++i) frame(*t);
  while (t->action(1) == TamaManager::MOVE_TAMA_ACTION_MOVE) frame(*t);
  press(*t->spirit(1));  // its press is off: a press alone does nothing...
  stage->pointerMove(0, 0);
  slideOnto(*t->spirit(1));  // ...but moving onto it collects it
  EXPECT_EQ(t->action(1), TamaManager::MOVE_TAMA_ACTION_GET);
}

// Leaving the screen in the middle of a burst must not lose spirits: two of the five are taken,
// yet 5 is stored.
TEST_F(SpiritsTest, TakenAndBurstingSpiritsCountAsOutWhenStored) {
  auto t = make(5);
  t->collect(1);
  t->collect(2);
  for (int i = 0; i < 12; ++i) frame(*t);
  t->_tama_saving();
  EXPECT_EQ(world.kodama, 5);
  // Moves the clock past the earlier save, so the stored time can match only if _remove writes it
  // anew. _remove also drops the 30 click records.
  time.advance(1234);
  t->_remove();
  EXPECT_EQ(world.kodama, 5);
  EXPECT_EQ(world.tamaTime, static_cast<double>(rt::getTimer()));
  EXPECT_EQ(world.clicks->recordCount(), 0u);
}

TEST_F(SpiritsTest, RebuildingLeavesNoOldRegistrationAndRestoresAtHome) {
  auto t = make(4);
  // Keeping the old pointer holds the old object in memory, so a new spirit can't reuse its
  // address and pass for it.
  auto old = t->spirit(1);
  world.kodama = 9;
  t->updateTamaCount(2);
  EXPECT_EQ(world.clicks->recordCount(), 30u);
  EXPECT_NE(t->spirit(1), old);
  EXPECT_FALSE(old->parent());
  EXPECT_EQ(t->outCount(), 9);
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(t->action(i), TamaManager::MOVE_TAMA_ACTION_STOP);
}

TEST_F(SpiritsTest, WithoutFreeHomePointsSparePointsAreMadeHigh) {
  // Kind 5 offers at most 14 home points, as checked above, so 30 spirits need extra ones made for
  // them.
  auto t = make(30, 5);
  EXPECT_EQ(t->outCount(), 30);
  EXPECT_GT(t->homes().count(), 25);  // the snow bottle has few points: most are spares
  for (int i = 1; i <= 30; ++i) {
    int h = t->homeOf(i);
    EXPECT_GE(t->homes().y[static_cast<size_t>(h)], -550);
  }
}

// 500 is cut to 30 and -4 is raised to 0, so a bad count can't index past the slots.
TEST_F(SpiritsTest, AStoredCountOutOfRangeIsHeldToTheCap) {
  auto t = make(500);
  EXPECT_EQ(t->outCount(), 30);
  auto u = make(-4);
  EXPECT_EQ(u->outCount(), 0);
}

}  // namespace
