/*
 * Drives applications through rt::HeadlessHost and compares the events their listeners log, and
 * the virtual time that passes, with exact expected values. A test hands the host a factory that
 * builds objects on the stage and subscribes to events, then moves the host on with direct calls
 * or a parsed JSON script. Listeners append to local vectors in order of arrival, so one
 * comparison checks both content and sequence. Those vectors and the listener handles are declared
 * before the host, because the callbacks refer to them for as long as it lives. Near the end, two
 * namespace-scope counters with registered callbacks show what a restart resets and releases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/Lifecycle.h"
#include "platform/device/MainLoop.h"
#include "platform/device/MemoryRelease.h"
#include "platform/device/ProcessState.h"
#include "platform/device/Random.h"
#include "platform/device/UrlOpener.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/host/HeadlessHost.h"

namespace {

// A 100 x 100 button named "panel.button" at (100, 200), logging what reaches it.
struct App {
  // Event types in order of arrival. Tests clear it between phases so that it holds just what the
  // next action caused.
  std::vector<std::string> log;
  // Null until the factory has run. It is shared so that a test can compare it with the pointer
  // find() returns.
  std::shared_ptr<rt::Sprite> button;
  std::vector<rt::ScopedListener> listeners;

  // The returned function and the listeners it adds capture `this`, so the App must stay at one
  // address and outlive the host; tests therefore declare it first.
  rt::ApplicationFactory factory() {
    return [this](rt::Stage& stage) {
      auto panel = std::make_shared<rt::Sprite>();
      panel->setName("panel");
      button = std::make_shared<rt::Sprite>();
      button->setName("button");
      button->graphics().beginFill(0xFF0000, 1);
      // The panel stays at the origin, so the button covers x 100 to 200 and y 200 to 300 on the
      // stage: a tap at (150, 250) hits it and one at (10, 10) misses.
      button->graphics().drawRect(0, 0, 100, 100);
      button->graphics().endFill();
      button->setX(100);
      button->setY(200);
      panel->addChild(button);
      stage.addChild(panel);
      for (const char* t :
           {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP, rt::MouseEvent::CLICK,
            rt::TouchEvent::TOUCH_BEGIN, rt::TouchEvent::TOUCH_END}) {
        // `t` is captured by value because the loop variable is gone by the time an event arrives.
        listeners.emplace_back(
            button->addEventListener(t, [this, t](rt::Event&) { log.push_back(t); }));
      }
      // Marks the frame boundary in the log, which lets a test tell input delivered before a tick
      // from input delivered after it.
      listeners.emplace_back(button->addEventListener(
          rt::Event::ENTER_FRAME, [this](rt::Event&) { log.push_back("frame"); }));
    };
  }
};

// 20 fps divides a second into whole milliseconds (50) and 24 fps does not (41.67), so the second
// rate shows whether rounding errors build up.
TEST(HeadlessHost, EachFrameIsExactlyOneFramePeriodOfVirtualTime) {
  for (double fps : {20.0, 24.0}) {
    rt::HostOptions o;
    o.frameRate = fps;
    std::vector<int64_t> seen;
    std::vector<rt::ScopedListener> keep;
    rt::HeadlessHost host(
        [&](rt::Stage& stage) {
          keep.emplace_back(stage.addEventListener(
              rt::Event::ENTER_FRAME, [&](rt::Event&) { seen.push_back(rt::getTimer()); }));
        },
        o);
    const double wall0 = host.clock().wallMs();
    // Three seconds' worth of frames: 60 at 20 fps and 72 at 24 fps.
    const int n = static_cast<int>(fps) * 3;
    host.step(n);
    ASSERT_EQ(seen.size(), static_cast<size_t>(n)) << fps;
    // The expected time is floored from the exact total, not summed from rounded periods: at 24
    // fps the first frames read 41, 83 and 125. Adding 41 each time would end at 2952 instead of
    // 3000. The 1e-6 keeps a product that lands a hair below a whole number from being floored one
    // too low.
    for (int k = 1; k <= n; ++k)
      EXPECT_EQ(seen[k - 1], static_cast<int64_t>(std::floor(k * 1000.0 / fps + 1e-6)))
          << fps << " fps, frame " << k;
    // This is an absolute reading and it must hold for both passes, so the timer has to start from
    // zero again with the second host.
    EXPECT_EQ(rt::getTimer(), 3000);
    EXPECT_NEAR(host.clock().wallMs() - wall0, 3000.0, 1e-6);
    EXPECT_EQ(host.framesRun(), static_cast<uint64_t>(n));
  }
}

// The frame number has already advanced when the pollers run, so a poll and the tick that follows
// it carry the same number.
TEST(HeadlessHost, BetweenFrameWorkRunsBeforeEachTick) {
  std::vector<std::string> order;
  std::vector<rt::ScopedListener> keep;
  rt::HeadlessHost host([&](rt::Stage& stage) {
    keep.emplace_back(stage.addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) {
      order.push_back("tick" + std::to_string(rt::mainloop::frameNumber()));
    }));
  });
  auto id = rt::mainloop::addPoller(
      [&] { order.push_back("poll" + std::to_string(rt::mainloop::frameNumber())); });
  host.step(2);
  // The poller refers to the local `order`, so it is removed before that vector goes out of scope.
  rt::mainloop::removePoller(id);
  EXPECT_EQ(order, (std::vector<std::string>{"poll1", "tick1", "poll2", "tick2"}));
}

TEST(HeadlessHost, FrameRateZeroTicksNothingButTimeAndPollersGoOn) {
  int ticks = 0, polls = 0;
  std::vector<rt::ScopedListener> keep;
  rt::HeadlessHost host([&](rt::Stage& stage) {
    keep.emplace_back(stage.addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) { ++ticks; }));
  });
  auto id = rt::mainloop::addPoller([&] { ++polls; });
  // A rate of zero gives no frame period to advance by, so each step moves time by kIdleStepMs
  // instead and is not counted in framesRun().
  host.stage().setFrameRate(0);
  host.step(4);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(polls, 4);
  EXPECT_EQ(rt::getTimer(), 4 * static_cast<int64_t>(rt::HeadlessHost::kIdleStepMs));
  EXPECT_EQ(host.framesRun(), 0u);
  host.stage().setFrameRate(20);
  host.step(1);
  EXPECT_EQ(ticks, 1);
  // The one frame at 20 fps adds 50 ms to the four idle steps, so 250 holds only while kIdleStepMs
  // is 50.
  EXPECT_EQ(rt::getTimer(), 250);
  rt::mainloop::removePoller(id);
}

TEST(HeadlessHost, AwayTimeMovesBothClocksWithoutFrames) {
  App app;
  rt::HeadlessHost host(app.factory());
  host.step(1);
  const double wall = rt::nowMs();
  const int64_t mono = rt::getTimer();
  // Drops the "frame" entry of the first step, so anything in the log afterwards would come from
  // the time away.
  app.log.clear();
  host.awaySeconds(900);
  EXPECT_EQ(rt::getTimer() - mono, 900000);
  EXPECT_NEAR(rt::nowMs() - wall, 900000.0, 1e-6);
  EXPECT_TRUE(app.log.empty());  // no frame ran
}

// The App listens for touches too, so the exact log also shows that a tap sends the button mouse
// events alone. The second tap is checked without a step because input is dispatched inside the
// call.
TEST(HeadlessHost, TapIsDownUpClickBeforeTheNextTick) {
  App app;
  rt::HeadlessHost host(app.factory());
  host.step(1);
  app.log.clear();
  host.tap(150, 250);
  host.step(1);
  EXPECT_EQ(app.log, (std::vector<std::string>{"mouseDown", "mouseUp", "click", "frame"}));
  app.log.clear();
  host.tap(10, 10);  // misses the button
  EXPECT_TRUE(app.log.empty());
}

// No step is taken, so the events must arrive during touch() itself. The exact log also rules out
// mouse events made from this touch.
TEST(HeadlessHost, TouchesReachTheTouchedObject) {
  App app;
  rt::HeadlessHost host(app.factory());
  host.touch(3, rt::TouchPhase::Begin, 120, 220);
  host.touch(3, rt::TouchPhase::End, 120, 220);
  EXPECT_EQ(app.log, (std::vector<std::string>{"touchBegin", "touchEnd"}));
}

TEST(HeadlessHost, LifecycleEventsHonourPriorities) {
  std::vector<std::string> order;
  std::vector<rt::ScopedListener> keep;
  rt::HeadlessHost host([&](rt::Stage& stage) {
    for (const char* type : {rt::Event::DEACTIVATE, rt::Event::ACTIVATE, rt::Event::EXITING}) {
      // The priorities are registered in neither rising nor falling order, so the expected
      // sequence can come only from sorting, highest first.
      for (int prio : {0, -999999, 999999, 99}) {
        keep.emplace_back(stage.addEventListener(
            type,
            [&order, type, prio](rt::Event&) {
              order.push_back(std::string(type) + ":" + std::to_string(prio));
            },
            prio));
      }
    }
  });
  host.deactivate();
  host.activate();
  host.exiting();
  const std::vector<std::string> want = {
      "deactivate:999999", "deactivate:99", "deactivate:0", "deactivate:-999999",
      "activate:999999",   "activate:99",   "activate:0",   "activate:-999999",
      "exiting:999999",    "exiting:99",    "exiting:0",    "exiting:-999999"};
  EXPECT_EQ(order, want);
}

TEST(HeadlessHost, ExitRequestedByTheAppStopsTheRun) {
  int ticks = 0;
  std::vector<rt::ScopedListener> keep;
  rt::HeadlessHost host([&](rt::Stage& stage) {
    keep.emplace_back(stage.addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) {
      // The request is made inside the third frame. That frame completes, and step(10) returns
      // without running the other seven.
      if (++ticks == 3) rt::lifecycle::requestExit(0);
    }));
  });
  host.step(10);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(host.exitRequested());
}

TEST(HeadlessHost, FindsByInstancePathAndPrintsTheTree) {
  App app;
  rt::HeadlessHost host(app.factory());
  EXPECT_EQ(host.find("panel.button"), app.button);
  EXPECT_EQ(host.find("button"), app.button);  // below the application root
  EXPECT_EQ(host.find("panel.nothing"), nullptr);
  // An empty path finds nothing; it does not stand for the root.
  EXPECT_EQ(host.find(""), nullptr);
  std::string tree = host.tree();
  EXPECT_NE(tree.find("panel"), std::string::npos);
  EXPECT_NE(tree.find("button"), std::string::npos);
}

// The factory runs while the host is being constructed, so the seed must already be in force by
// then for both hosts to draw the same three numbers.
TEST(HeadlessHost, RecordsOpenedUrlsAndSeedsRandomness) {
  rt::HostOptions o;
  o.seed = 42;
  std::vector<double> first;
  {
    rt::HeadlessHost host(
        [&](rt::Stage&) {
          EXPECT_TRUE(rt::navigateToURL("https://example.com/a"));
          // A refused address returns false and is left out of openedUrls(), which is why the list
          // below has one entry.
          EXPECT_FALSE(rt::navigateToURL("javascript:alert(1)"));
          for (int i = 0; i < 3; ++i) first.push_back(rt::mathRandom());
        },
        o);
    EXPECT_EQ(host.openedUrls(), (std::vector<std::string>{"https://example.com/a"}));
  }
  rt::HeadlessHost again(
      [&](rt::Stage&) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(rt::mathRandom(), first[i]);
      },
      o);
}

TEST(HeadlessHost, VisibleAreaFollowsTheDeviceProfile) {
  rt::HostOptions o;
  o.settings.profile = "ios";
  // A null factory is accepted and leaves the stage without application content.
  rt::HeadlessHost host(nullptr, o);
  EXPECT_EQ(host.visibleSize(), (rt::StageSize{640, 1385}));
  EXPECT_EQ(rt::deviceInfo().profile, "ios");
  rt::Rectangle r = host.stage().visibleRect();
  // The visible area is 265 taller than the 1120 stage, and half of that lies above it, so y is
  // -132.5.
  EXPECT_DOUBLE_EQ(r.y, -(1385 - 1120) / 2.0);  // centred on the stage
}

// The constructor catches the exception and keeps its text, so callers must check built() instead
// of expecting a throw.
TEST(HeadlessHost, AFactoryThatThrowsIsABuildError) {
  rt::HeadlessHost host([](rt::Stage&) { throw std::runtime_error("assets: no DemoStage"); });
  EXPECT_FALSE(host.built());
  EXPECT_EQ(host.buildError(), "assets: no DemoStage");
}

TEST(HostScriptRun, RunsStepsInOrderAndStopsAtExit) {
  App app;
  std::vector<std::string> events;
  std::vector<rt::ScopedListener> keep;
  rt::HeadlessHost host([&](rt::Stage& stage) {
    app.factory()(stage);
    for (const char* type : {rt::Event::DEACTIVATE, rt::Event::ACTIVATE, rt::Event::EXITING})
      keep.emplace_back(
          stage.addEventListener(type, [&events, type](rt::Event&) { events.push_back(type); }));
  });
  std::string err;
  auto steps = rt::parseScript(R"([{"frames": 2}, {"tap": [150, 250]}, {"deactivate": true},
      {"away_seconds": 10}, {"activate": true}, {"tree": true}, {"exit": true}, {"frames": 5}])",
                               "test", &err);
  // This has to be fatal, since `*steps` is dereferenced below.
  ASSERT_TRUE(steps) << err;
  std::ostringstream out;
  ASSERT_TRUE(rt::runScript(host, *steps, out, &err)) << err;
  EXPECT_EQ(host.framesRun(), 2u);  // nothing after exit
  // Two frames of 50 ms plus ten seconds away give 10100; the other steps take no virtual time.
  EXPECT_EQ(rt::getTimer(), 2 * 50 + 10000);
  EXPECT_EQ(events, (std::vector<std::string>{"deactivate", "activate", "exiting"}));
  EXPECT_NE(out.str().find("button"), std::string::npos);
  EXPECT_NE(std::find(app.log.begin(), app.log.end(), "click"), app.log.end());
}

// A drag step is the desktop's mouse: the pointer and touch 0 pressed at the path's start, one
// move after each frame at an even speed along the path, released at its end before the next
// frame; standing still (a path of one point) sends no moves.
TEST(HostScriptRun, ADragPressesMovesOncePerFrameAlongItsPathAndReleases) {
  std::vector<std::string> log;
  std::vector<rt::ScopedListener> keep;
  rt::HeadlessHost host([&](rt::Stage& stage) {
    // Builds a listener that logs its label with the position. A touch entry also has its id
    // joined to the label, as in "touchBegin0 100,200".
    auto note = [&log](const char* what) {
      return [&log, what](rt::Event& e) {
        std::ostringstream s;
        if (auto* m = rt::event_cast<rt::MouseEvent>(e))
          s << what << " " << m->stageX << "," << m->stageY;
        if (auto* t = rt::event_cast<rt::TouchEvent>(e))
          s << what << t->touchPointID << " " << t->stageX << "," << t->stageY;
        log.push_back(s.str());
      };
    };
    for (const char* t :
         {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_MOVE, rt::MouseEvent::MOUSE_UP,
          rt::TouchEvent::TOUCH_BEGIN, rt::TouchEvent::TOUCH_MOVE, rt::TouchEvent::TOUCH_END})
      keep.emplace_back(stage.addEventListener(t, note(t)));
    keep.emplace_back(stage.addEventListener(rt::Event::ENTER_FRAME,
                                             [&log](rt::Event&) { log.push_back("frame"); }));
  });
  std::string err;
  // The first path is 60 down and 60 across, 120 in all, so four frames move 30 each: (100,230),
  // (100,260), (130,260), (160,260).
  auto steps = rt::parseScript(R"([{"drag": {"path": [[100, 200], [100, 260], [160, 260]],
      "frames": 4}}, {"frames": 1}, {"drag": {"path": [[5, 5]], "frames": 2}}])",
                               "t", &err);
  ASSERT_TRUE(steps) << err;
  std::ostringstream out;
  ASSERT_TRUE(rt::runScript(host, *steps, out, &err)) << err;
  // A press first moves the pointer to the start, then sends mouse before touch; the release sends
  // touch before mouse. The lone "frame" after the first release belongs to the step between the
  // drags.
  const std::vector<std::string> want = {"mouseMove 100,200",
                                         "mouseDown 100,200",
                                         "touchBegin0 100,200",
                                         "frame",
                                         "mouseMove 100,230",
                                         "touchMove0 100,230",
                                         "frame",
                                         "mouseMove 100,260",
                                         "touchMove0 100,260",
                                         "frame",
                                         "mouseMove 130,260",
                                         "touchMove0 130,260",
                                         "frame",
                                         "mouseMove 160,260",
                                         "touchMove0 160,260",
                                         "touchEnd0 160,260",
                                         "mouseUp 160,260",
                                         "frame",
                                         "mouseMove 5,5",
                                         "mouseDown 5,5",
                                         "touchBegin0 5,5",
                                         "frame",
                                         "frame",
                                         "touchEnd0 5,5",
                                         "mouseUp 5,5"};
  EXPECT_EQ(log, want);
  // Three quarters of a length of 20 is 15: the first leg uses 10, leaving 5 along the second.
  EXPECT_DOUBLE_EQ(rt::pointAlong({{0, 0}, {0, 10}, {10, 10}}, 0.75).x, 5);
  // A path of zero length has no distance to divide by and must still give its point.
  EXPECT_EQ(rt::pointAlong({{3, 4}, {3, 4}}, 0.5), rt::Point(3, 4));
}

// A process-wide value that a new process starts without.
int gProcessValue = 0;
// Registered at namespace scope, so it is in place before any test runs. The callback undoes the 7
// that the first launch writes, which the second build checks.
const rt::ProcessReset kProcessValueReset("test value", rt::ResetOrder::Game,
                                          [] { gProcessValue = 0; });

TEST(HostScriptRun, RestartExitsTheAppAndLaunchesItAnewAsANewProcess) {
  std::vector<std::string> events;
  std::vector<rt::ScopedListener> keep;
  int builds = 0;
  rt::HeadlessHost host([&](rt::Stage& stage) {
    ++builds;
    EXPECT_EQ(gProcessValue, 0) << "a new launch finds the process state as a new process has it";
    gProcessValue = 7;
    auto b = std::make_shared<rt::Sprite>();
    b->setName("button");
    stage.addChild(b);
    keep.emplace_back(stage.addEventListener(rt::Event::EXITING, [&events](rt::Event&) {
      events.push_back("exiting");
      rt::lifecycle::requestExit(0);  // as the game does when told it exits
    }));
  });
  // Holding the old button keeps its memory from being reused, so the pointer comparison at the
  // end cannot match by chance.
  auto first = host.find("button");
  std::string err;
  auto steps = rt::parseScript(R"([{"frames": 3}, {"restart": true}, {"frames": 2}])", "t", &err);
  ASSERT_TRUE(steps) << err;
  std::ostringstream out;
  ASSERT_TRUE(rt::runScript(host, *steps, out, &err)) << err;
  EXPECT_EQ(builds, 2);
  // Both launches subscribe, yet one entry is expected: only the launch being closed is told to
  // exit.
  EXPECT_EQ(events, std::vector<std::string>{"exiting"});
  // The listener asked for an exit while the first launch closed, so restart has to clear that
  // request or the last two frames would not run.
  EXPECT_FALSE(host.exitRequested()) << "the new launch runs on";
  EXPECT_EQ(host.framesRun(), 5u);
  EXPECT_EQ(rt::getTimer(), 5 * 50) << "the virtual clock runs on across the restart";
  ASSERT_NE(host.find("button"), nullptr);
  EXPECT_NE(host.find("button"), first) << "on a fresh stage";
}

int gReleases = 0;
const rt::MemoryRelease kCounted("headless host test", [] { ++gReleases; });

// A relaunch starts, as a new process does, with nothing drawn or painted kept.
TEST(HostScriptRun, RestartGivesBackWhatTheLastLaunchKept) {
  rt::HeadlessHost host([](rt::Stage&) {});
  // The counter runs for the whole process, so the test takes its value after the host is built
  // and checks the difference.
  const int before = gReleases;
  ASSERT_TRUE(host.restart());
  EXPECT_EQ(gReleases, before + 1);
}

}  // namespace
