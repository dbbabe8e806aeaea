/*
 * Drives the game clock on a virtual clock: growth points, the wetness level with its remaining
 * seconds, and the credit for time away. Stored values reach the live counters through
 * _time_initialize or _time_reload. From there _play_loop applies whole seconds while the game
 * runs, and _houchi_get_money followed by _time_reset applies an absence counted from the last
 * save time. A save point writes the counters and the present time back, so the next absence
 * starts there. Levels 1 to 4 grow 0.2, 0.3, 0.4 and 1.0 points a second, which most expected
 * numbers rest on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/SoundMaster.h"
#include "savedata_fixture.h"
#include "state/StatusManagerRules.h"

namespace save_test {
namespace {

using rt::Value;

// Points are sums of steps such as 0.3, which a double cannot hold exactly, so they are compared
// within this margin.
constexpr double kEps = 1e-9;
const std::vector<std::string> kNone;
const std::vector<std::string> kUp{SoundMaster::SE_WET_UP};
const std::vector<std::string> kDown{SoundMaster::SE_WET_DOWN};

// A started game with order 1 growing (or none) at a given wetness.
class ClockTest : public SaveTest {
 protected:
  // A level change makes its sound on SCENE_KANSHO and stays silent on SCENE_CATALOG, so the sound
  // lists expected below depend on this scene being set.
  void SetUp() override {
    SaveTest::SetUp();
    fullStart();
    status->_nextScene = StatusManager::SCENE_KANSHO;
  }
  // Writes the stored keys first and then calls _time_initialize, which copies them into the live
  // counters; in the other order the clock would still show the previous case. It sets no fresh
  // tick base, so tests that tick call _time_reset themselves.
  void setState(bool growing, int wetLv, double wet, double points = 0, int kodama = 0) {
    save->order_no_save(growing ? 1 : 0);
    save->order_lv_save(1);
    save->order_seicho_point_save(points);
    save->wet_lv_save(wetLv);
    save->wet_time_limit_save(wet);
    save->secchi_kodama_save(kodama);
    status->_time_initialize();
    status->choka = 0;  // each case starts with nothing carried
    sounds.clear();
  }
  // Reads the level from the record; a tick that changes the level shows up here without a save
  // call in between.
  int storedWetLv() { return save->wet_lv_load(); }
};

// --- The tick ---

TEST_F(ClockTest, TickAtEachWetLevel) {
  struct Case {
    const char* name;
    int level;
    double wet;
    double gapMs;
    double points;  // gained
    int wantLevel;
    double wantWet;
    double wantCarry;
    std::vector<std::string> sounds;
  };
  // A tick applies whole seconds at the level it starts with and moves down one level at most. 3.7
  // s at level 2 give 3 x 0.3 = 0.9 points, leave 10 - 3 = 7 s of wetness and carry 700 ms. 5 s at
  // level 4 with 2 s left give the full 5 x 1.0 points; level 3 then starts with all 30 s, and the
  // 3 s of overrun are dropped. Level 1 has nothing below it, so it stays at 0 and goes on
  // growing.
  const std::vector<Case> cases = {
      {"3.7 s at level 2", 2, 10, 3700, 0.9, 2, 7, 700, kNone},
      {"level 1", 1, 20, 2000, 0.4, 1, 18, 0, kNone},
      {"level 3", 3, 20, 2000, 0.8, 3, 18, 0, kNone},
      {"level 4", 4, 30, 1000, 1.0, 4, 29, 0, kNone},
      {"level 2 runs out: the part below zero is dropped", 2, 0.5, 1000, 0.3, 1, 30, 0, kDown},
      {"level 4 runs out", 4, 2, 5000, 5.0, 3, 30, 0, kDown},
      {"level 1 runs dry and keeps growing", 1, 0.5, 1000, 0.2, 1, 0, 0, kNone},
      {"dry level 1", 1, 0, 3000, 0.6, 1, 0, 0, kNone},
      {"under a second applies nothing", 3, 20, 999, 0, 3, 20, 0, kNone},
      {"a stored level 0 reads as 1", 0, 5, 1000, 0.2, 1, 4, 0, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setState(true, c.level, c.wet, 10);
    // Puts the tick base at the present, so the gap below is exactly the time the tick sees.
    status->_time_reset();
    const double base = status->tickBase();
    clock.advance(c.gapMs);
    status->_play_loop();
    EXPECT_NEAR(status->seichou_cnt_now - 10, c.points, kEps);
    EXPECT_EQ(storedWetLv(), c.wantLevel);
    EXPECT_NEAR(status->wet_time_limit, c.wantWet, kEps);
    EXPECT_NEAR(status->carried(), c.wantCarry, 1e-6);
    EXPECT_EQ(sounds, c.sounds);
    // The tick samples the timer even when it applies nothing.
    EXPECT_EQ(status->_get_loop_timer(), status->_get_timer());
    // Below one second the base must stay where it was. The 999 ms then remain pending as the
    // distance from the base, not as a carry, and count towards the next second.
    if (c.gapMs < 1000) {
      EXPECT_EQ(status->tickBase(), base);
    }
  }
}

TEST_F(ClockTest, FramesAddUpWithTheCarriedRemainder) {
  setState(true, 2, 10);
  status->_time_reset();
  // No single frame reaches a second, so growth depends on the remainder surviving from tick to
  // tick: 74 x 50 = 3700 ms, three whole seconds at 0.3.
  for (int f = 0; f < 74; ++f) {  // 3.7 s at 20 frames per second
    clock.advance(50);
    status->_play_loop();
  }
  EXPECT_NEAR(status->seichou_cnt_now, 0.9, kEps);
  EXPECT_NEAR(status->wet_time_limit, 7, kEps);
  // 700 ms are pending; 300 more complete the fourth second.
  EXPECT_NEAR(status->_get_loop_timer() + status->carried() - status->tickBase(), 700, 1e-6);
  for (int f = 0; f < 6; ++f) {
    clock.advance(50);
    status->_play_loop();
  }
  EXPECT_NEAR(status->seichou_cnt_now, 1.2, kEps);
}

// Without an order the wetness does not run down either. While suspended, the tick returns before
// it samples the timer, so even the loop time stands still.
TEST_F(ClockTest, TickWithoutAnOrderOrWhileSuspendedChangesNothing) {
  setState(false, 3, 20);
  status->_time_reset();
  clock.advance(5000);
  status->_play_loop();
  EXPECT_EQ(status->seichou_cnt_now, 0);
  EXPECT_EQ(status->wet_time_limit, 20);
  EXPECT_EQ(storedWetLv(), 3);

  setState(true, 3, 20);
  status->_time_reset();
  const double sampled = status->_get_loop_timer();
  suspended = true;
  clock.advance(5000);
  status->_play_loop();
  EXPECT_EQ(status->seichou_cnt_now, 0);
  EXPECT_EQ(status->_get_loop_timer(), sampled);
}

// The level still falls on another screen; only the sound is left out.
TEST_F(ClockTest, WetSoundsOnlyOnTheGrowingScreen) {
  setState(true, 2, 0.5);
  status->_nextScene = StatusManager::SCENE_CATALOG;
  status->_time_reset();
  clock.advance(1000);
  status->_play_loop();
  EXPECT_EQ(storedWetLv(), 1);
  EXPECT_TRUE(sounds.empty());
}

// --- Wetness changes by spraying ---

TEST_F(ClockTest, SprayAddsWetnessOneLevelAtMost) {
  // 22 sprays make up one level of 30 s, about 1.36 s each.
  const double spray = 30.0 / 22;
  struct Case {
    const char* name;
    int level;
    double wet;
    double add;
    bool maxBefore;
    int wantLevel;
    double wantWet;
    std::vector<std::string> sounds;
  };
  // The overflow carries into the next level: 29.5 + 1.36 - 30 leaves about 0.86 s at level 4.
  // Level 4 has no next level and is held at 30. A large add is not spread over several levels: 29
  // + 100 - 30 leaves 99 s at level 2, more than that level's own duration.
  const std::vector<Case> cases = {
      {"level 3 tops up into level 4", 3, 29.5, spray, false, 4, 29.5 + spray - 30, kUp},
      {"level 4 is held at its duration", 4, 28.7, spray, false, 4, 30, kNone},
      {"level 4 nearly full refuses sprays", 4, 29.9, 0, true, 4, 29.9, kNone},
      {"a big add still moves one level", 1, 29, 100, false, 2, 99, kUp},
      {"a plain spray", 2, 10, spray, false, 2, 10 + spray, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setState(true, c.level, c.wet);
    // Asked before the spray: 29.9 s at level 4 already counts as full, 28.7 s does not.
    EXPECT_EQ(status->isMaxWetTime(), c.maxBefore);
    if (c.add != 0) status->_update_wet_time(c.add);
    EXPECT_EQ(storedWetLv(), c.wantLevel);
    EXPECT_NEAR(status->wet_time_limit, c.wantWet, kEps);
    EXPECT_EQ(sounds, c.sounds);
  }
}

TEST_F(ClockTest, BoughtWetnessAndLongerWetness) {
  setState(true, 2, 15);
  EXPECT_NEAR(status->getWetPer(), 0.5, kEps);
  status->_max_wet_lv();
  EXPECT_EQ(storedWetLv(), 4);
  EXPECT_EQ(status->wet_time_limit, 30);
  EXPECT_TRUE(status->isMaxWetTime());
  // One more duration level stretches every level; the fraction left is kept.
  double per = status->getWetPer();
  save->wet_keep_lv_save(3);
  status->updateWetKeepWithPer(per);
  EXPECT_EQ(status->wet_time_limit, 60);
  EXPECT_EQ(pro->getWetMaxTime(1), 60);
}

// --- The growth counters ---

TEST_F(ClockTest, CountersFollowTheStoreOnlyThroughInitializeAndReload) {
  const double t1 = threshold(1);
  // The checks below need a positive threshold, since a count of 0 would otherwise pass as fully
  // grown.
  ASSERT_GT(t1, 0);
  setState(true, 2, 10, 12);
  EXPECT_EQ(status->_get_sonzai_plant_cnt(), 1);
  EXPECT_EQ(status->_get_seichou_cnt_now(), 12);
  EXPECT_EQ(status->_get_seichou_cnt_max(), t1);
  EXPECT_NEAR(status->_get_time_limit(), std::max(t1 - 12, 0.0), kEps);

  save->order_no_save(0);  // the order keys alone change nothing
  EXPECT_EQ(status->_get_sonzai_plant_cnt(), 1);
  status->_time_reload(1);
  EXPECT_EQ(status->_get_sonzai_plant_cnt(), 0);
  EXPECT_EQ(status->_get_seichou_cnt_max(), 0);
  EXPECT_TRUE(status->_seichou_check()) << "no order: both 0";

  save->order_no_save(1);
  // A reload with an order starts a new count at 0, not at the 12 points set at the beginning.
  status->_time_reload(2);
  EXPECT_EQ(status->_get_seichou_cnt_now(), 0);
  EXPECT_EQ(status->_get_seichou_cnt_max(), t1);
  EXPECT_FALSE(status->_seichou_check());
  // setKodamaTime adds whole points, so the threshold is rounded up to be sure of reaching it.
  status->setKodamaTime(static_cast<int>(std::ceil(t1)));
  EXPECT_TRUE(status->_seichou_check());

  // Rank 5: the tick goes on, the check answers false.
  const double points = status->_get_seichou_cnt_now();
  // The points already reach the threshold, so the false answer below comes from the rank alone.
  save->order_lv_save(5);
  status->_time_reload(5);
  EXPECT_EQ(status->_get_sonzai_plant_cnt(), 1);
  EXPECT_EQ(status->_get_seichou_cnt_now(), points);
  EXPECT_FALSE(status->_seichou_check());
  // After a restart at rank 5 everything stands still.
  status->_time_initialize();
  EXPECT_EQ(status->_get_sonzai_plant_cnt(), 0);
}

TEST_F(ClockTest, HostileStoredOrderGrowsNothing) {
  for (Value bad : {Value(51), Value(-1), Value("3"), Value::array()}) {
    SCOPED_TRACE(bad.toJson(-1));
    // Written straight into the data, past the record's own save calls. The rank next to it is
    // valid, so only the order number can stop the growth.
    so->data.set("order_no", bad);
    so->data.set("order_lv", 2);
    status->_time_initialize();
    EXPECT_EQ(status->_get_sonzai_plant_cnt(), 0);
    status->_time_reload(1);
    EXPECT_EQ(status->_get_sonzai_plant_cnt(), 0);
  }
  // With a valid order, points of the wrong kind count as 0 and an oversized wetness is cut to the
  // level's duration of 30 s.
  so->data.set("order_no", 1);
  so->data.set("order_seicho_point", "lots");
  so->data.set("wet_time_limit", 1e300);
  status->_time_initialize();
  EXPECT_EQ(status->_get_seichou_cnt_now(), 0);
  EXPECT_EQ(status->wet_time_limit, 30);
}

// The 4 points loaded plus the 5 added make 9; no tick ran, so the wetness is stored as it was
// set.
TEST_F(ClockTest, SavingStoresPointsAndWetness) {
  setState(true, 3, 11.5, 4);
  status->setKodamaTime(5);
  status->_saving();
  EXPECT_EQ(so->data.get("order_seicho_point"), Value(9.0));
  EXPECT_EQ(so->data.get("wet_time_limit"), Value(11.5));
}

// --- Construction ---

TEST_F(SaveTest, ConstructionReadsPointsOnlyOnceSetUpAndStampsTheLogin) {
  struct Case {
    const char* name;
    Value ini, points, login;
    double wantPoints;
    double wantLogin;  // relative to the wall clock at construction; NaN = unchanged
  };
  const double now = clock.wallMs();
  const double nan = std::nan("");
  const std::vector<Case> cases = {
      {"first run", Value(), Value(500), Value(), 0, 0},
      {"set up", Value(1), Value(500), Value(now - 1000), 500, nan},
      {"negative points", Value(1), Value(-3), Value("x"), 0, 0},
      {"points of the wrong kind", Value(1), Value("9"), Value(now - 72000000), 0, 0},
      {"points beyond the cap", Value(1), Value(5e12), Value(now - 71999999), 999999999, nan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    so = MyFileObject::getLocal("mirvo");
    so->data.set("ini", c.ini);
    so->data.set("shoji_point", c.points);
    so->data.set("back_login_time", c.login);
    StatusManager sm(so, *pro, {}, &clock);
    EXPECT_EQ(sm.shoji_point(), c.wantPoints);
    double login = so->data.get("back_login_time").asNumber();
    // NaN marks a login time that must stay untouched, so the stored value is compared with the
    // one put in.
    if (std::isnan(c.wantLogin)) {
      EXPECT_EQ(so->data.get("back_login_time"), c.login);
    } else {
      EXPECT_EQ(login, now + c.wantLogin);
    }
  }
}

// With no saved play time there is no base to count from, so the 5 s before _gameStart bring
// nothing although an order is growing. _gameStart sets the base and the save time; the next 2 s
// at level 1 then give 2 x 0.2 = 0.4.
TEST_F(SaveTest, FirstRunTickWaitsForABase) {
  construct();
  start();
  EXPECT_FALSE(status->hasTickBase());
  save->order_no_save(1);
  save->order_lv_save(1);
  status->_time_reload(1);
  clock.advance(5000);
  status->_play_loop();
  EXPECT_EQ(status->seichou_cnt_now, 0);
  // The end of the opening scene.
  status->_gameStart();
  EXPECT_TRUE(status->hasTickBase());
  EXPECT_EQ(save->back_play_time_load(), status->_get_timer());
  EXPECT_EQ(status->_get_sonzai_plant_cnt(), 1);
  clock.advance(2000);
  status->_play_loop();
  EXPECT_NEAR(status->seichou_cnt_now, 0.4, kEps);
}

// The game clock is the wall clock at construction carried by the monotonic timer.
TEST_F(SaveTest, GameClockIgnoresWallClockChangesDuringARun) {
  construct();
  const double t0 = status->_get_timer();
  EXPECT_EQ(t0, clock.wallMs());
  // Wall time jumps far back from 1.8e12; the timer must show only the 1500 ms that really pass.
  clock.setWallMs(1.0e12);
  clock.advance(1500);
  EXPECT_EQ(status->_get_timer(), t0 + 1500);
}

// --- The away-time catch-up ---

TEST_F(ClockTest, CatchUpFollowsTheWalkDownRule) {
  struct Case {
    const char* name;
    bool growing;
    int keepLv;
    int level;
    double wet;
    int kodama;
    double awayMs;
    int wantLevel;
    double wantWet;
    double wantGrowth;
    int wantKodama;
  };
  // Unlike a tick, the catch-up walks down through the levels second by second. 20 s from level 3
  // with 10 s left: 10 x 0.4 + 10 x 0.3 = 7 points, ending at level 2 with 20 s. Spirits come one
  // per 5 s, up to 30: 100 s bring 20, on top of 5 make 25. Without an order the points stay at 0,
  // but wetness and spirits still move.
  const std::vector<Case> cases = {
      {"100 s from level 3 with 10 s", true, 1, 3, 10, 5, 100000, 1, 0, 25, 25},
      {"20 s from level 3 with 10 s", true, 1, 3, 10, 0, 20000, 2, 20, 7, 4},
      {"30 minutes from level 4 with 20 s", true, 1, 4, 20, 0, 1800000, 1, 0, 385, 30},
      {"no growing order", false, 1, 3, 10, 0, 100000, 1, 0, 0, 20},
      {"longer wetness", true, 3, 2, 50, 0, 100000, 1, 10, 25, 20},
      {"under a second", true, 1, 3, 10, 7, 999, 3, 10, 0, 7},
      {"fractions of a second are dropped", true, 1, 1, 5, 0, 3900, 1, 2, 0.6, 0},
      {"spirits stop at 30", true, 1, 4, 30, 28, 15000, 4, 15, 15, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Saved before setState because loading limits the seconds to the level's duration: the 50 s
    // of "longer wetness" would not fit into the 30 s of duration level 1.
    save->wet_keep_lv_save(c.keepLv);
    setState(c.growing, c.level, c.wet, 3, c.kodama);
    // The save point stamps the time from which the absence is counted.
    ASSERT_TRUE(save->_common_save_and_flush());
    clock.advance(c.awayMs);
    EXPECT_FALSE(status->_houchi_get_money());
    // Moves the tick base to the present; with the old base the next tick would apply the absence
    // a second time.
    status->_time_reset();
    EXPECT_EQ(storedWetLv(), c.wantLevel);
    EXPECT_NEAR(status->wet_time_limit, c.wantWet, kEps);
    EXPECT_NEAR(status->seichou_cnt_now - (c.growing ? 3 : 0), c.wantGrowth, kEps);
    EXPECT_EQ(save->secchi_kodama_load(), c.wantKodama);
    EXPECT_TRUE(sounds.empty());
    // The credited absence is stored with its end, ready for the flush that follows.
    EXPECT_EQ(save->back_play_time_load(), status->_get_timer());
    EXPECT_NEAR(so->data.get("order_seicho_point").asNumber(), status->seichou_cnt_now, kEps);
    EXPECT_NEAR(so->data.get("wet_time_limit").asNumber(), status->wet_time_limit, kEps);
    // Nothing is counted twice by the next tick.
    const double points = status->seichou_cnt_now;
    status->_play_loop();
    EXPECT_EQ(status->seichou_cnt_now, points);
  }
}

TEST(GameClockRules, WalkDownTable) {
  auto d30 = [](int) { return 30.0; };
  struct Case {
    int level;
    double wet, away;
    int wantLevel;
    double wantWet;
    std::array<double, 5> perLevel;
  };
  // Entry n of perLevel holds the seconds spent at level n, and entry 0 stays unused. 100 s from
  // level 3 with 10 s left: 10 at level 3, 30 at level 2, then 30 wet and 30 dry at level 1, 60
  // together. Using up a level exactly leaves it at 0 s without a step down, and level 9 is
  // treated as 4.
  const std::vector<Case> cases = {
      {3, 10, 100, 1, 0, {0, 60, 30, 10, 0}},     {3, 10, 20, 2, 20, {0, 0, 10, 10, 0}},
      {4, 20, 1800, 1, 0, {0, 1720, 30, 30, 20}}, {1, 5, 3, 1, 2, {0, 3, 0, 0, 0}},
      {2, 0, 0, 2, 0, {0, 0, 0, 0, 0}},           {4, 30, 30, 4, 0, {0, 0, 0, 0, 30}},
      {9, 10, 5, 4, 5, {0, 0, 0, 0, 5}},
  };
  for (const Case& c : cases) {
    gameclock::WalkDown w = gameclock::walkDown(c.level, c.wet, c.away, d30);
    EXPECT_EQ(w.level, c.wantLevel);
    EXPECT_DOUBLE_EQ(w.seconds, c.wantWet);
    EXPECT_EQ(w.perLevel, c.perLevel);
  }
  // 60 x 0.2 + 30 x 0.3 + 10 x 0.4 = 25.
  EXPECT_DOUBLE_EQ(gameclock::growthOf({0, 60, 30, 10, 0}, Pro::VALUE_CHANGED_BY_WET), 25);
}

// A clock set back between runs leaves a save time in the future.
TEST_F(SaveTest, ClockSetBackDoesNotFreezeGrowth) {
  fullStart();
  save->order_no_save(1);
  save->order_lv_save(1);
  save->wet_lv_save(4);
  save->wet_time_limit_save(30);
  // One minute ahead of the present, as if the device clock had been turned back after the save.
  so->data.set("back_play_time", clock.wallMs() + 60000);
  ASSERT_TRUE(so->flush());
  restart();
  fullStart();
  // The growing screen skips its catch-up when the save time lies ahead.
  ASSERT_LT(status->_get_timer(), save->back_play_time_load());
  clock.advance(1000);
  status->_play_loop();
  EXPECT_EQ(status->seichou_cnt_now, 0) << "the first tick re-bases";
  clock.advance(1000);
  status->_play_loop();
  EXPECT_NEAR(status->seichou_cnt_now, 1.0, kEps);

  // The catch-up counts no time away and stamps the present.
  const int kodama = save->secchi_kodama_load();
  // The save time is put ahead again, this time with the catch-up called, which must neither add
  // nor take away points or spirits.
  so->data.set("back_play_time", status->_get_timer() + 60000);
  status->_houchi_get_money();
  status->_time_reset();
  EXPECT_EQ(save->secchi_kodama_load(), kodama);
  EXPECT_NEAR(status->seichou_cnt_now, 1.0, kEps);
  EXPECT_EQ(save->back_play_time_load(), status->_get_timer());
  clock.advance(1000);
  status->_play_loop();
  EXPECT_NEAR(status->seichou_cnt_now, 2.0, kEps);
}

TEST_F(SaveTest, UnusableSaveTimeCreditsNoAbsence) {
  for (Value bad : {Value("x"), Value(0.0), Value(-5.0), Value(std::nan(""))}) {
    SCOPED_TRACE(bad.toJson(-1));
    fullStart();
    save->order_no_save(1);
    save->order_lv_save(1);
    status->_time_reload(1);
    so->data.set("back_play_time", bad);
    // An hour even at the slowest rate would bring 720 points and the full 30 spirits, so the
    // zeros below mean that the absence was refused.
    clock.advance(3600000);
    status->_houchi_get_money();
    EXPECT_EQ(status->seichou_cnt_now, 0);
    EXPECT_EQ(save->secchi_kodama_load(), 0);
    restart();
  }
}

// The growing screen flushes right after its catch-up. A crash before the next save point must
// find the absence already credited, not credit it again.
TEST_F(SaveTest, CrashAfterACatchUpDoesNotCreditTheAbsenceTwice) {
  // The run after the crash starts either at once or 5 s later; only those 5 s may be credited
  // then.
  for (double laterMs : {0.0, 5000.0}) {
    SCOPED_TRACE(laterMs);
    // Empties the folder so that the second round does not start from what the first one saved.
    dir.wipe();
    newRun();
    fullStart();
    save->order_no_save(1);
    save->order_lv_save(1);
    save->wet_lv_save(4);
    save->wet_time_limit_save(20);
    status->_time_reload(1);
    status->_time_initialize();
    ASSERT_TRUE(save->_common_save_and_flush());
    restart();

    clock.advance(100000);
    fullStart();
    status->_houchi_get_money();
    status->_time_reset();
    // The catch-up has changed only the data in memory. Without this flush the restart would load
    // the save from before the absence and credit the 100 s again.
    ASSERT_TRUE(so->flush());
    const double points = status->seichou_cnt_now;
    EXPECT_NEAR(points, 45, kEps);  // 20 s at 1.0, 30 at 0.4, 30 at 0.3, 20 at 0.2
    EXPECT_EQ(save->secchi_kodama_load(), 20);
    restart();  // crash: no save point

    clock.advance(laterMs);
    fullStart();
    EXPECT_NEAR(status->seichou_cnt_now, points, kEps);
    status->_houchi_get_money();
    status->_time_reset();
    const double later = laterMs / 1000;
    // 5 s more at level 1 add 1 point and one spirit and take the wetness from 10 to 5 s; with 0 s
    // everything stays as flushed.
    EXPECT_NEAR(status->seichou_cnt_now, points + later * 0.2, kEps);
    EXPECT_EQ(save->secchi_kodama_load(), 20 + static_cast<int>(later / 5));
    EXPECT_EQ(save->wet_lv_load(), 1);
    EXPECT_NEAR(status->wet_time_limit, 10 - later, kEps);
    restart();
  }
}

// The clock's side of a suspend, 30 minutes away and a resume: the stage's lifecycle events
// reach a save point and a catch-up written here as the growing screen calls them (the screen
// itself is played through the same absence by TimeAway.ThirtyMinutesAwayAndAResume).
TEST_F(SaveTest, ThirtyMinutesAwayOnTheClock) {
  fullStart();
  status->_nextScene = StatusManager::SCENE_KANSHO;
  save->order_no_save(1);
  save->order_lv_save(1);
  save->wet_lv_save(4);
  save->wet_time_limit_save(30);
  status->_time_reload(1);
  status->_time_initialize();
  // A new game has no tick base yet; without this call the first tick would find nothing to count
  // from.
  status->_gameStart();
  std::vector<rt::ScopedListener> app;
  app.push_back(stage->addEventListener(rt::Event::DEACTIVATE, [this](rt::Event&) {
    // Saves before the suspended flag goes up, so the stored time is the moment the absence
    // starts.
    save->_common_save_and_flush();
    suspended = true;
  }));
  app.push_back(stage->addEventListener(rt::Event::ACTIVATE, [this](rt::Event&) {
    suspended = false;
    // The catch-up counts whole seconds, so a shorter break is left to the normal tick.
    if (status->_get_timer() - save->back_play_time_load() >= 1000) {
      status->_houchi_get_money();
      status->_time_reset();
      so->flush();
    }
  }));

  for (int f = 0; f < 200; ++f) {  // 10 s of frames
    clock.advance(50);
    status->_play_loop();
  }
  EXPECT_NEAR(status->seichou_cnt_now, 10, kEps);
  EXPECT_NEAR(status->wet_time_limit, 20, kEps);

  stage->dispatchDeactivate();
  // 36000 x 50 ms are 1800 s; each of these ticks has to return without growth because the flag is
  // up.
  for (int f = 0; f < 36000; ++f) {  // 30 minutes; the screens still step but the tick rests
    clock.advance(50);
    status->_play_loop();
  }
  EXPECT_NEAR(status->seichou_cnt_now, 10, kEps);
  stage->dispatchActivate();

  // 20 s at 1.0, 30 s at 0.4, 30 s at 0.3, the remaining 1720 s at 0.2.
  EXPECT_NEAR(status->seichou_cnt_now, 10 + 385, kEps);
  EXPECT_EQ(save->wet_lv_load(), 1);
  EXPECT_EQ(status->wet_time_limit, 0);
  EXPECT_EQ(save->secchi_kodama_load(), 30);
  clock.advance(1000);
  // The tick goes on from the resume: one second on dry level 1 adds 0.2 and nothing from the
  // absence.
  status->_play_loop();
  EXPECT_NEAR(status->seichou_cnt_now, 395.2, kEps);

  // What the resume flushed is what the next run starts from.
  app.clear();
  restart();
  fullStart();
  // 395 and not 395.2: the last tick came after the flush and was never saved.
  EXPECT_NEAR(status->seichou_cnt_now, 395, kEps);
  EXPECT_EQ(save->wet_lv_load(), 1);
  EXPECT_EQ(save->secchi_kodama_load(), 30);
}

// The save point stores the clock's values and its time.
TEST_F(ClockTest, SavePointStoresTheClock) {
  setState(true, 2, 12.5, 7);
  status->set_shoji_point(42);
  // No tick follows this advance, and the save point does not make up for it: the points are
  // stored as the 7 they were, together with the new time.
  clock.advance(1234);
  const int counter = so->loaded_iterator;
  ASSERT_TRUE(save->_common_save_and_flush());
  // One save point makes exactly one flush of the main store.
  EXPECT_EQ(so->loaded_iterator, counter + 1);
  EXPECT_EQ(so->data.get("shoji_point"), Value(42.0));
  EXPECT_EQ(save->back_play_time_load(), status->_get_timer());
  EXPECT_EQ(so->data.get("order_seicho_point"), Value(7.0));
  EXPECT_EQ(so->data.get("wet_time_limit"), Value(12.5));
  // A catch-up right after counts no whole second.
  clock.advance(400);
  const double points = status->seichou_cnt_now;
  status->_houchi_get_money();
  EXPECT_EQ(status->seichou_cnt_now, points);
  EXPECT_EQ(save->wet_lv_load(), 2);
}

}  // namespace
}  // namespace save_test
