// Whole runs of the app on the headless host, driven as a player drives them: the store a first
// run leaves on disk, and growth and wetness across time away on the growing screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "flow_fixture.h"
#include "frame/Main.h"
#include "frame/SceneController.h"
#include "growing/GameScene.h"
#include "growing/TamaManager.h"
#include "growing/TerrariumMain.h"
#include "state/SaveDataKeys.h"
#include "state/StatusManager.h"

using flowtest::FlowRun;
using flowtest::reopenMainStore;
using maintest::DataDir;

namespace {

constexpr double kStartMs = 1.7e12;

TEST(HeadlessFlow, FirstRunLeavesEveryDefaultKeyOnDisk) {
  DataDir dir;
  {
    FlowRun run(dir.path(), kStartMs);
    run.toTitle();
    ASSERT_EQ(run.current(), "TitleScene");
  }
  rt::Value stored = reopenMainStore(dir.path());
  ASSERT_TRUE(stored.isObject());
  for (const auto& k : savekeys::defaultKeys()) {
    rt::Value want = k.make();
    rt::Value got = stored.get(k.key);
    if (std::string(k.key) == "shoji_point") {
      // Kept as an integer at first, written back as a real by a save point.
      double v = -1;
      ASSERT_TRUE(savekeys::finiteNumber(got, &v)) << k.key;
      EXPECT_EQ(v, 0) << k.key;
      continue;
    }
    EXPECT_TRUE(got == want) << k.key << ": " << got.toJson(-1) << " want " << want.toJson(-1);
  }
  // The first-run flags the application object sets up.
  EXPECT_EQ(savekeys::plainInt(stored, "ini"), 1);
  EXPECT_EQ(savekeys::plainInt(stored, "review_flg"), 0);
  EXPECT_EQ(savekeys::plainInt(stored, "tutorial_flg"), 0);
}

// The away-time rule, written out for a keep level of 1 to 5 (levels last 30 s times 1, 1.5,
// 2, 2.5, 3): walk the wetness down from the stored level, growth at 0.2/0.3/0.4/1.0 per second.
struct AwayResult {
  int level;
  double seconds;
  double growth;
};
AwayResult catchUp(int level, double left, double away, int keepLv) {
  const double keep[] = {0, 1, 1.5, 2, 2.5, 3};
  const double rate[] = {0, 0.2, 0.3, 0.4, 1.0};
  const double full = 30 * keep[keepLv];
  double growth = 0;
  for (int i = level; i >= 1; --i) {
    if (left >= away) {
      growth += away * rate[i];
      return {i, left - away, growth};
    }
    if (i == 1) return {1, 0, growth + away * rate[1]};
    growth += left * rate[i];
    away -= left;
    left = full;
  }
  return {1, 0, growth};
}

struct Situation {
  const char* name;
  int wetLv;
  double wetLeft;
  int keepLv;
  double awaySeconds;
};

class TimeAway : public ::testing::TestWithParam<Situation> {
 protected:
  // A first run leaves order 1 growing at rank 1 with the situation's wetness, as if the first
  // order had been started; the second run goes from the title to the growing screen.
  void prepare(const Situation& s) { prepare(s, dir.path()); }
  void prepare(const Situation& s, const std::string& path) {
    FlowRun first(path, kStartMs);
    first.toTitle();
    rt::Value d = first.main()->so->data;
    d.set("tutorial_flg", 1);
    d.set("order_no", 1);
    d.set("order_lv", 1);
    d.set("order_seicho_point", 5.0);
    d.set("wet_lv", s.wetLv);
    d.set("wet_time_limit", s.wetLeft);
    d.set("wet_keep_lv", s.keepLv);
    d.set("kodamaCount", 0);
    d.set("back_play_time", first.main()->statusManager->_get_timer());
    ASSERT_TRUE(first.main()->so->flush());
  }
  // What a suspend's save point left: the wetness, the growth, the spirits and the base of the
  // absence.
  struct Saved {
    int wetLv = 0;
    double wetLeft = 0, points = 0;
    int spirits = 0;
    double base = 0;
  };
  static Saved suspend(FlowRun& run) {
    run.host->deactivate();
    const rt::Value d = run.main()->so->data;
    Saved saved{savekeys::wetLv(d), savekeys::wetTimeLimit(d), savekeys::orderSeichoPoint(d),
                savekeys::kodamaCount(d)};
    EXPECT_TRUE(savekeys::backPlayTime(d, &saved.base));
    return saved;
  }
  void toGrowingScreen(FlowRun& run) {
    run.toTitle();
    run.leaveTitle();
    ASSERT_EQ(run.current(), "GameScene");
    ASSERT_EQ(run.main()->statusManager->_get_sonzai_plant_cnt(), 1);
    run.host->step(3);
  }

  DataDir dir;
};

TEST_P(TimeAway, ResumeOnTheGrowingScreenCreditsTheAbsenceOnce) {
  const Situation s = GetParam();
  ASSERT_LT(s.awaySeconds, 900) << "a longer absence returns to the title";
  prepare(s);
  const double secondStart = kStartMs + 10000;
  double creditedAt = 0;
  double points = 0;
  {
    FlowRun run(dir.path(), secondStart);
    toGrowingScreen(run);
    auto m = run.main();
    auto clock = m->statusManager;

    const Saved saved = suspend(run);
    rt::Value d = m->so->data;
    const int lv0 = saved.wetLv;
    const double left0 = saved.wetLeft, points0 = saved.points, base = saved.base;
    const int spirits0 = saved.spirits;
    ASSERT_GT(left0, 0);

    run.host->awaySeconds(s.awaySeconds);
    run.host->activate();
    run.host->step(2);
    ASSERT_EQ(run.current(), "GameScene");

    const double away = std::floor((clock->_get_timer() - base) / 1000);
    ASSERT_EQ(away, s.awaySeconds) << "two frames are less than a second";
    const AwayResult want = catchUp(lv0, left0, away, s.keepLv);
    EXPECT_EQ(savekeys::wetLv(d), want.level);
    EXPECT_NEAR(clock->_get_wet_time_limit(), want.seconds, 1e-9);
    EXPECT_NEAR(clock->_get_seichou_cnt_now(), points0 + want.growth, 1e-9);
    EXPECT_EQ(savekeys::kodamaCount(d),
              std::min(30, spirits0 + static_cast<int>(s.awaySeconds) / 5));

    points = clock->_get_seichou_cnt_now();
    ASSERT_TRUE(savekeys::backPlayTime(d, &creditedAt));
    EXPECT_GE(creditedAt, base + away * 1000) << "the stored base moved with the credit";
    run.host->exiting();
  }

  // The catch-up's own flush put the result on disk.
  rt::Value stored = reopenMainStore(dir.path());
  EXPECT_NEAR(savekeys::orderSeichoPoint(stored), points, 1e-9);

  // A later launch, a few seconds on, credits only those seconds.
  {
    FlowRun third(dir.path(), creditedAt + 5000);
    toGrowingScreen(third);
    auto clock = third.main()->statusManager;
    const double elapsed = (clock->_get_timer() - creditedAt) / 1000;
    EXPECT_GE(clock->_get_seichou_cnt_now(), points);
    EXPECT_LE(clock->_get_seichou_cnt_now(), points + elapsed * 1.0 + 1e-9)
        << "the absence already credited was credited again";
  }
}

INSTANTIATE_TEST_SUITE_P(
    HeadlessFlow, TimeAway,
    ::testing::Values(
        // Level 2 runs out during the absence; the rest is spent at level 1.
        Situation{"Wet2RunsOut", 2, 20, 1, 600},
        // Level 3 runs out into a longer level 2 (keep level 2: 45 s) that outlasts the absence.
        Situation{"Wet3IntoKeep2Level2", 3, 20, 2, 40}),
    [](const auto& info) { return std::string(info.param.name); });

// Play at wet level 4, a suspend and thirty minutes away: the resume returns to the title, and
// the growing screen entered from there catches the whole absence up and puts it on the device
// at once, so a crash right after loses none of it.
TEST_F(TimeAway, ThirtyMinutesAwayAndAResume) {
  const Situation s{"", 4, 30, 1, 1800};
  prepare(s);
  double points = 0;
  {
    FlowRun run(dir.path(), kStartMs + 10000);
    toGrowingScreen(run);
    auto m = run.main();
    run.host->step(100);  // 5 s
    const Saved saved = suspend(run);
    ASSERT_EQ(saved.wetLv, 4);

    run.host->awaySeconds(s.awaySeconds);
    run.host->activate();
    run.settle();
    ASSERT_EQ(run.current(), "TitleScene");
    run.host->step(10);
    run.leaveTitle();
    ASSERT_EQ(run.current(), "GameScene");

    // What the catch-up stamped: the whole seconds it counted from the suspend's save point.
    rt::Value credited = m->so->data;
    double at = 0;
    ASSERT_TRUE(savekeys::backPlayTime(credited, &at));
    const double away = std::floor((at - saved.base) / 1000);
    ASSERT_GE(away, s.awaySeconds);
    const AwayResult want = catchUp(saved.wetLv, saved.wetLeft, away, s.keepLv);
    points = saved.points + want.growth;
    EXPECT_NEAR(savekeys::orderSeichoPoint(credited), points, 1e-9);
    EXPECT_EQ(savekeys::wetLv(credited), want.level);
    EXPECT_NEAR(savekeys::wetTimeLimit(credited), want.seconds, 1e-9);
  }  // a crash: no save point, no exit

  rt::Value stored = reopenMainStore(dir.path());
  EXPECT_NEAR(savekeys::orderSeichoPoint(stored), points, 1e-9);
  EXPECT_EQ(savekeys::wetLv(stored), 1);
}

// The spirits credited for the time away are kept whether the resume stays on the growing screen
// or returns to the title, where the growing screen left stores the spirits it showed: 899,
// 900 and 901 s away give the same count.
TEST_F(TimeAway, TheSpiritsOfALongAbsenceAreKeptThroughTheReturnToTheTitle) {
  for (const double away : {899.0, 900.0, 901.0}) {
    SCOPED_TRACE(away);
    DataDir caseDir;
    prepare({"", 2, 20, 1, away}, caseDir.path());
    {
      FlowRun run(caseDir.path(), kStartMs + 10000);
      toGrowingScreen(run);
      auto m = run.main();
      run.host->deactivate();
      ASSERT_LT(savekeys::kodamaCount(m->so->data), 5) << "a few from the launch";
      run.host->awaySeconds(away);
      run.host->activate();
      run.settle();
      if (away >= 900) {
        ASSERT_EQ(run.current(), "TitleScene");
        run.host->step(10);
        run.leaveTitle();
      }
      ASSERT_EQ(run.current(), "GameScene");
      EXPECT_EQ(savekeys::kodamaCount(m->so->data), 30);
      auto scene = std::dynamic_pointer_cast<GameScene>(m->sceneController->getTargetScene());
      ASSERT_TRUE(scene);
      EXPECT_EQ(scene->_terarium->tamaManager->outCount(), 30) << "the spirits are out";
      run.host->exiting();
    }
    EXPECT_EQ(savekeys::kodamaCount(reopenMainStore(caseDir.path())), 30);
  }
}

}  // namespace
