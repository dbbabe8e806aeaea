/*
 * Checks the growing screen's rules without a scene, stage or save. The camera and slide rules are
 * stepped by hand one frame at a time, with the caller feeding each returned mode and counter into
 * the next call. Readiness runs on a fake source whose clock, order, rank and points the tests set
 * directly. Exact frame counts matter here, because the screen's own tests wait for the same
 * numbers of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "growing/GameSceneRules.h"
#include "growing/PlantSeicho.h"

namespace {

using namespace gamescene_rules;

// ---- camera ----

struct StepsCase {
  const char* name;
  rt::Point target, goal;
  // scale is the zoom to arrive at and current the zoom at the start; the difference is spread
  // over the steps just like the distance.
  double scale, current;
  int count;
};
class CameraStepCount : public ::testing::TestWithParam<StepsCase> {};

TEST_P(CameraStepCount, EightStepsOrFourForShortAndUpLeftMoves) {
  const auto& c = GetParam();
  Steps s = cameraSteps(c.target, c.goal, c.scale, c.current);
  EXPECT_EQ(s.count, c.count);
  // The steps must add up to the whole way, so the view lands on the goal without a correcting
  // jump. From 100 to 330 in eight steps, dx is 28.75.
  EXPECT_DOUBLE_EQ(s.dx * s.count, c.goal.x - c.target.x);
  EXPECT_DOUBLE_EQ(s.dy * s.count, c.goal.y - c.target.y);
  EXPECT_DOUBLE_EQ(s.dscale * s.count, c.scale - c.current);
}

// Eight steps are kept when an eighth of the way is at least 10 to the right or down: 80 / 8 = 10
// stays at eight, while 79 / 8 = 9.875 falls to four. One axis is enough, as LongUpRight shows,
// and a change of scale alone does not count.
INSTANTIATE_TEST_SUITE_P(
    Moves, CameraStepCount,
    ::testing::Values(StepsCase{"LongDownRight", {100, 100}, {330, 767}, 1, 1, 8},
                      StepsCase{"DownOnly", {330, 500}, {330, 767}, 1.5, 1, 8},
                      StepsCase{"RightOnly", {100, 767}, {330, 767}, 1, 2, 8},
                      StepsCase{"ShortDownRight", {300, 700}, {330, 767}, 1, 1, 4},
                      StepsCase{"LongUpLeft", {640, 1100}, {0, 0}, 2.5, 1, 4},
                      StepsCase{"LongUpRight", {0, 1100}, {640, 0}, 1, 1, 8},
                      StepsCase{"NoMoveAtAll", {330, 767}, {330, 767}, 2, 1, 4},
                      StepsCase{"StepsOfExactlyTen", {0, 0}, {80, 80}, 1, 1, 8},
                      StepsCase{"StepsJustUnderTen", {0, 0}, {79, 79}, 1, 1, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, StepsThenFinishesForOneFrameThenRests) {
  Camera c;
  EXPECT_EQ(c.tick(), Camera::Tick::Idle);
  c.start(cameraSteps({0, 0}, {330, 767}, 1, 1), {5, 6});
  EXPECT_TRUE(c.hasPivot);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(c.tick(), Camera::Tick::Step) << i;
  // The finishing tick moves nothing and drops the pivot, while moveAssistFlg stays at 2 for that
  // one frame. One settled tick follows before the camera is idle.
  EXPECT_EQ(c.tick(), Camera::Tick::Finished);
  EXPECT_EQ(c.moveAssistFlg, 2);
  EXPECT_FALSE(c.hasPivot);
  EXPECT_EQ(c.moveX, 0);
  EXPECT_EQ(c.tick(), Camera::Tick::Settled);
  EXPECT_EQ(c.tick(), Camera::Tick::Idle);
}

TEST(Camera, ANewMoveReplacesARunningOne) {
  Camera c;
  c.start(cameraSteps({0, 0}, {330, 767}, 1, 1), {});
  c.tick();
  c.tick();
  // Two of the first move's eight steps are used up here. The new move is 30 by 7, too short for
  // eight, so exactly four steps must follow with none left over from the old move.
  c.start(cameraSteps({300, 760}, {330, 767}, 1, 1), {});
  int steps = 0;
  while (c.tick() == Camera::Tick::Step) ++steps;
  EXPECT_EQ(steps, 4);
}

// ---- slides ----

TEST(Slides, APanelSlides50PxAFrameAndLandsOn500InTheEleventh) {
  int mode = START_SEICHO, t = 0;
  std::vector<double> panel;
  for (int f = 0; f < 11; ++f) {
    Slide s = slideStep(mode, t, false);
    mode = s.mode;
    t = s.t;
    panel.push_back(*s.panel);
    // An empty optional means the slide leaves that part alone, so the caller must test each value
    // before applying it. Here the panel moves and the header has no value at all.
    EXPECT_FALSE(s.header);
  }
  EXPECT_EQ(panel, (std::vector<double>{0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500}));
  EXPECT_EQ(mode, SEICHO_TAIKI);
  EXPECT_EQ(t, 0);
  Slide idle = slideStep(mode, t, false);
  EXPECT_EQ(idle.mode, SEICHO_TAIKI);
  EXPECT_FALSE(idle.panel);
}

TEST(Slides, TheSlideBackStartsFrom500AndFadesTheSpiritsAtRankFive) {
  int mode = FINISH_SEICHO, t = 0;
  Slide s;
  std::vector<double> header, alpha;
  for (int f = 0; f < 11; ++f) {
    s = slideStep(mode, t, true);
    mode = s.mode;
    t = s.t;
    header.push_back(*s.header);
    alpha.push_back(*s.spiritAlpha);
  }
  EXPECT_DOUBLE_EQ(header[0], -500);
  EXPECT_DOUBLE_EQ(header[9], -50);
  EXPECT_DOUBLE_EQ(header[10], 0);
  EXPECT_DOUBLE_EQ(alpha[0], 0.9);
  // Ten steps of 0.1 need not reach zero exactly in floating point, hence the tolerance. The
  // eleventh frame sets a clean 0.
  EXPECT_NEAR(alpha[9], 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(alpha[10], 0.0);
  EXPECT_EQ(mode, NO_SEICHO);
  EXPECT_TRUE(s.restartView);
  EXPECT_TRUE(s.clearMax);
  // The value is present and false, which differs from an empty one: the last frame does decide
  // about touches, and at rank five it refuses them.
  EXPECT_FALSE(*s.spiritTaps);  // a completed bottle's spirits stay untouchable
}

TEST(Slides, ThePutDownFadesTheSpiritsInOverTenFramesAndLetsThemBeTouchedInTheEleventh) {
  int mode = PUT_ANIMATION, t = 0;
  std::vector<double> alpha;
  Slide s;
  for (int f = 0; f < 11; ++f) {
    s = slideStep(mode, t, false);
    mode = s.mode;
    t = s.t;
    alpha.push_back(*s.spiritAlpha);
    // The optional stays empty during the fade, so touches are not changed until the eleventh
    // frame sets them to true.
    if (f < 10) EXPECT_FALSE(s.spiritTaps) << f;
  }
  EXPECT_DOUBLE_EQ(alpha[0], 0.1);
  EXPECT_DOUBLE_EQ(alpha[9], 1.0);
  EXPECT_EQ(mode, NO_SEICHO);
  EXPECT_TRUE(*s.spiritTaps);
}

// ---- readiness ----

struct FakeGrowth {
  int64_t now = 0;
  int order = 3, rank = 2;
  double points = 0, target = 60;
  bool alerted = false;
  int added = 0;
  // The callbacks hold a pointer to this object, so it must outlive the PlantSeicho it makes and
  // stay in place. In return a test can change a field at any time and the next check sees it.
  PlantSeicho make() {
    PlantSeicho::Source s;
    s.timer = [this] { return now; };
    s.orderNo = [this] { return order; };
    s.rank = [this] { return rank; };
    s.points = [this] { return points; };
    s.target = [this] { return target; };
    s.alerted = [this] { return alerted; };
    s.markAlerted = [this] { alerted = true; };
    s.addGrowth = [this](int n) { added += n; };
    return PlantSeicho(s);
  }
};

TEST(Readiness, NoOrderOrRankFiveIsNeverReady) {
  for (auto [order, rank] : {std::pair{0, 1}, std::pair{7, 5}}) {
    FakeGrowth g;
    g.order = order;
    g.rank = rank;
    // Far above the target of 60, so nothing but the missing order or the top rank can be holding
    // readiness back.
    g.points = 1e9;
    auto p = g.make();
    for (int s = 1; s < 30; ++s) {
      g.now = s * 1000 + 1;
      EXPECT_EQ(p._seichou_checker_flg(), 0);
    }
    EXPECT_FALSE(g.alerted);
  }
}

TEST(Readiness, TheCheckRunsAtMostOnceASecond) {
  FakeGrowth g;
  auto p = g.make();
  g.now = 1;
  EXPECT_EQ(p._seichou_checker_flg(), 0);  // read: not ready; next read after 1001
  // Equal to the target, which already counts as ready; growth does not have to pass it.
  g.points = 60;                           // ready now...
  g.now = 1000;
  EXPECT_EQ(p._seichou_checker_flg(), 0);  // ...but not read before the second is up
  g.now = 1001;
  EXPECT_EQ(p._seichou_checker_flg(), 0);
  // The first check was at 1, so 1001 is still too early and 1002 is the first moment at which the
  // values are read again.
  g.now = 1002;
  EXPECT_EQ(p._seichou_checker_flg(), PlantSeicho::TIME_ZERO_BELLING_FLG);
  EXPECT_TRUE(g.alerted);
}

TEST(Readiness, ReadyLatchesUntilReleasedAndAnAnnouncedOneIsQuiet) {
  FakeGrowth g;
  g.points = 61;
  auto p = g.make();
  g.now = 10;
  EXPECT_EQ(p._seichou_checker_flg(), PlantSeicho::TIME_ZERO_BELLING_FLG);
  for (int s = 2; s < 6; ++s) {
    g.now = s * 1000 + 10;
    EXPECT_EQ(p._seichou_checker_flg(), 0) << "latched";
  }
  // Releases the latch. The first announcement has already set alerted, so the same readiness now
  // comes back as the quiet flag instead of the bell.
  p._fast_reset();
  g.now = 9000;
  EXPECT_EQ(p._seichou_checker_flg(), PlantSeicho::TIME_ZERO_TUCHI_FLG);
  p._kodama_plus(3);
  // Each spirit is worth 5, so three give 15, and a count of zero adds nothing.
  EXPECT_EQ(g.added, 15);
  p._kodama_plus(0);
  EXPECT_EQ(g.added, 15);
}

}  // namespace
