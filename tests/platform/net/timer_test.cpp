/*
 * Drives repeating and one-shot timers with a hand-moved clock, so every due time is exact and no
 * test really waits. Each simulated frame advances the clock and then runs the between-frames
 * work, which is where timers are polled and their events sent. The recorder notes the clock and
 * the timer's count at each tick, and the tests compare these with due times worked out from the
 * start. Later tests change or destroy timers and listeners from inside handlers.
 */
#include "platform/net/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/device/Clock.h"
#include "platform/device/MainLoop.h"

using rt::Timer;
using rt::TimerEvent;

namespace {

class TimerTest : public ::testing::Test {
 protected:
  // The clock is a fixture member, so each test starts afresh at 1000 ms; the times expected below
  // count from there.
  void SetUp() override { rt::installClock(&clock); }

  // One frame: time passes, then the between-frames work runs.
  void frame(double ms) {
    // The clock moves before the poll, so a tick that falls due exactly at the end of the frame is
    // delivered in that same frame.
    clock.advance(ms);
    rt::mainloop::runBetweenFrames();
  }
  void frames(int n, double ms) {
    for (int i = 0; i < n; ++i) frame(ms);
  }

  // Records (time, count) of each tick and the time of each completion.
  struct Recorder {
    std::vector<std::pair<int64_t, int>> ticks;
    std::vector<int64_t> completes;
    rt::ScopedListener a, b;
    // The callbacks keep `this` and a reference to `t`, so neither the recorder nor the timer may
    // move or go away while they are attached.
    void attach(Timer& t) {
      a = t.addEventListener(TimerEvent::TIMER, [this, &t](rt::Event&) {
        ticks.emplace_back(rt::getTimer(), t.currentCount());
      });
      b = t.addEventListener(TimerEvent::TIMER_COMPLETE,
                             [this](rt::Event&) { completes.push_back(rt::getTimer()); });
    }
  };

  rt::ManualClock clock{1.7e12, 1000};
};

using Ticks = std::vector<std::pair<int64_t, int>>;

}  // namespace

TEST_F(TimerTest, OneShotFiresOnceAfterItsDelay) {
  Timer t(100, 1);
  Recorder r;
  r.attach(t);
  t.start();
  // A pass with no time gone by: start() must not make a tick due at once.
  rt::mainloop::runBetweenFrames();
  EXPECT_TRUE(r.ticks.empty()) << "never from start()";
  frame(99);
  EXPECT_TRUE(r.ticks.empty());
  frame(1);
  EXPECT_EQ(r.ticks, (Ticks{{1100, 1}}));
  EXPECT_EQ(r.completes, std::vector<int64_t>{1100});
  EXPECT_FALSE(t.running());
  frames(10, 100);
  EXPECT_EQ(r.ticks.size(), 1u);
  EXPECT_EQ(t.currentCount(), 1);
}

TEST_F(TimerTest, RepeatCountsOnFrameClock) {
  struct Case {
    double delay;
    int repeat;
    double frameMs;
    int frameCount;
    int expectedTicks;
    bool completes;
  };
  // A repeat of 0 means no limit, so that row never completes and is still running at the end. In
  // the fourth row 100 frames of 50 ms make 5000 ms, just the fifth tick of 1000 ms; the row after
  // it wants a sixth and stays unfinished.
  const Case cases[] = {
      {50, 3, 10, 50, 3, true},                // stops after three
      {100, 0, 1000.0 / 24, 240, 100, false},  // 10 s at 24 fps, no drift
      {1000, 5, 50, 100, 5, true},             // exactly at the end
      {1000, 6, 50, 100, 5, false},            // one short
      {0, 4, 50, 10, 4, true},                 // a zero delay still ticks between frames
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("delay " + std::to_string(c.delay) + " repeat " + std::to_string(c.repeat));
    Timer t(c.delay, c.repeat);
    Recorder r;
    r.attach(t);
    t.start();
    const int64_t start = rt::getTimer();
    frames(c.frameCount, c.frameMs);
    ASSERT_EQ(static_cast<int>(r.ticks.size()), c.expectedTicks);
    EXPECT_EQ(r.completes.size(), c.completes ? 1u : 0u);
    EXPECT_EQ(t.running(), !c.completes);
    for (size_t i = 0; i < r.ticks.size(); ++i) {
      EXPECT_EQ(r.ticks[i].second, static_cast<int>(i + 1));
      // Delivered at the first frame at or after its due time.
      const double due = static_cast<double>(start) + static_cast<double>(i + 1) * t.delay();
      EXPECT_GE(static_cast<double>(r.ticks[i].first), due);
      // The extra millisecond leaves room for rounding, since getTimer() gives whole milliseconds
      // while a frame may last 1000/24 ms.
      EXPECT_LT(static_cast<double>(r.ticks[i].first), due + c.frameMs + 1);
    }
    t.stop();
  }
}

// The first tick comes at 1100 and the timer stops at 1160. It starts again at 1660, so the next
// tick is due at 1760, not at 1700, and carries count 2. Only reset() takes the count back to 0.
TEST_F(TimerTest, StopThenStartWaitsAFullDelayAndKeepsTheCount) {
  Timer t(100, 0);
  Recorder r;
  r.attach(t);
  t.start();
  frame(100);
  ASSERT_EQ(r.ticks.size(), 1u);
  frame(60);
  t.stop();
  frames(5, 100);
  EXPECT_EQ(r.ticks.size(), 1u);
  t.start();
  frame(99);
  EXPECT_EQ(r.ticks.size(), 1u) << "the 60 ms already waited do not count";
  frame(1);
  ASSERT_EQ(r.ticks.size(), 2u);
  EXPECT_EQ(r.ticks.back().second, 2);
  t.reset();
  EXPECT_FALSE(t.running());
  EXPECT_EQ(t.currentCount(), 0);
}

TEST_F(TimerTest, StartAfterAFinishedOneShotIsFresh) {
  Timer t(200, 1);
  Recorder r;
  r.attach(t);
  t.start();
  frame(200);
  ASSERT_EQ(r.completes.size(), 1u);
  frame(500);
  // The clock stands at 1700. Starting a finished timer zeroes its count at once, before any tick,
  // and the next one is due at 1900.
  t.start();
  EXPECT_TRUE(t.running());
  EXPECT_EQ(t.currentCount(), 0);
  frame(199);
  EXPECT_EQ(r.ticks.size(), 1u);
  frame(1);
  EXPECT_EQ(r.ticks, (Ticks{{1200, 1}, {1900, 1}}));
  EXPECT_EQ(r.completes.size(), 2u);
}

TEST_F(TimerTest, ListenersAddedAndRemovedDuringATick) {
  Timer t(10, 0);
  std::vector<std::string> calls;
  rt::ScopedListener late, victim;
  // This listener runs first and edits the list while the tick is being delivered. A removed
  // listener is skipped even in the current tick, while an added one waits for the next.
  rt::ScopedListener first = t.addEventListener(
      TimerEvent::TIMER,
      [&](rt::Event&) {
        calls.push_back("first");
        if (t.currentCount() == 1) {
          victim.reset();
          late =
              t.addEventListener(TimerEvent::TIMER, [&](rt::Event&) { calls.push_back("late"); });
        }
      },
      10);
  victim = t.addEventListener(TimerEvent::TIMER, [&](rt::Event&) { calls.push_back("victim"); });
  t.start();
  frame(10);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  frame(10);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

// At 1035 the ticks of 1010, 1020 and 1030 are delivered together. At 2035 a hundred more are due,
// 1040 to 2030, but one poll sends at most kMaxTicksPerPoll. Dropped ticks do not advance the
// count, and the schedule keeps its multiples of 10, so the next tick comes at 2040.
TEST_F(TimerTest, SeveralPeriodsInOnePollAreDeliveredInOrderUpToTheBound) {
  Timer t(10, 0);
  Recorder r;
  r.attach(t);
  t.start();  // at 1000
  frame(35);
  ASSERT_EQ(r.ticks.size(), 3u);
  EXPECT_EQ(r.ticks[2].second, 3);
  frame(1000);  // 100 periods passed: a bounded burst, the rest dropped
  EXPECT_EQ(r.ticks.size(), 3u + Timer::kMaxTicksPerPoll);
  for (size_t i = 0; i < r.ticks.size(); ++i) EXPECT_EQ(r.ticks[i].second, static_cast<int>(i + 1));
  frame(4);  // 2039: the grid's next tick is 2040
  EXPECT_EQ(r.ticks.size(), 3u + Timer::kMaxTicksPerPoll);
  frame(1);
  EXPECT_EQ(r.ticks.size(), 4u + Timer::kMaxTicksPerPoll);

  // The repeat limit also holds inside a burst: a hundred periods have passed, yet the timer ticks
  // five times and completes once.
  Timer counted(10, 5);
  Recorder rc;
  rc.attach(counted);
  counted.start();
  frame(1000);
  EXPECT_EQ(rc.ticks.size(), 5u);
  EXPECT_EQ(rc.completes.size(), 1u);
}

// Ten ticks are due in the first frame. Stopping in the second discards the other eight, and the
// later frame does not bring them back.
TEST_F(TimerTest, StopInsideAHandlerEndsTheBurst) {
  Timer t(10, 0);
  int ticks = 0;
  rt::ScopedListener l = t.addEventListener(TimerEvent::TIMER, [&](rt::Event&) {
    if (++ticks == 2) t.stop();
  });
  t.start();
  frame(100);
  EXPECT_EQ(ticks, 2);
  frame(100);
  EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, OwnerDestroyedInsideItsOwnHandler) {
  struct Owner {
    Timer timer{10, 0};
    rt::ScopedListener listener;
    int* ticks;
  };
  int ticks = 0;
  auto owner = std::make_unique<Owner>();
  owner->ticks = &ticks;
  owner->listener = owner->timer.addEventListener(TimerEvent::TIMER, [&](rt::Event&) {
    // The counter is reached through the owner, so it must be raised before reset(). After reset()
    // the handler may not touch the owner again.
    ++*owner->ticks;
    owner.reset();  // the timer, its listener and the owner go here
  });
  owner->timer.start();
  frame(100);  // a backlog of ten ticks: only the first may run
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(owner, nullptr);
  frame(100);
  EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, DestroyedWhileRunningStopsCleanly) {
  int ticks = 0;
  {
    Timer t(10, 0);
    // The handle is dropped, so this listener belongs to the timer alone and ends with it.
    t.addEventListener(TimerEvent::TIMER, [&](rt::Event&) { ++ticks; });
    t.start();
    frame(10);
  }
  frames(5, 100);
  EXPECT_EQ(ticks, 1);
}

// The restart comes from the completion handler itself. Finishing must not clear the running state
// after that handler returns, or the second run, due at 1100, would be lost.
TEST_F(TimerTest, RestartInsideTheFinalTickRunsAgain) {
  Timer t(50, 1);
  int completes = 0;
  rt::ScopedListener c = t.addEventListener(TimerEvent::TIMER_COMPLETE, [&](rt::Event&) {
    if (++completes == 1) t.start();
  });
  t.start();
  frame(50);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(t.running());
  frame(50);
  EXPECT_EQ(completes, 2);
  EXPECT_FALSE(t.running());
}
