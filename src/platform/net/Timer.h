#pragma once

#include <cstdint>
#include <memory>

#include "platform/device/MainLoop.h"
#include "platform/display/EventDispatcher.h"

namespace rt {

class TimerEvent : public Event {
 public:
  static constexpr const char* TIMER = "timer";
  static constexpr const char* TIMER_COMPLETE = "timerComplete";
  explicit TimerEvent(std::string type) : Event(std::move(type)) {}
};

// One-shot or repeating timer on the host's monotonic clock (getTimer()).
//
// Ticks are delivered between frames by a main-loop poller, never from
// start(). Tick n falls due at start + n x delay; a poll delivers every due
// tick in order, but at most kMaxTicksPerPoll of them: the rest of a backlog
// (after a long stall or suspend) is dropped and the timer goes on at the
// next tick time of the same grid, so it never fires a burst of stale ticks
// and never drifts.
//
// repeatCount 0 repeats forever; otherwise the timer stops after that many
// ticks, dispatching TIMER then TIMER_COMPLETE. start() on a stopped timer
// waits a full delay again; start() on a finished timer also resets the
// count. Listeners may be added or removed, and the timer stopped, reset,
// restarted or destroyed, from inside its own handlers.
class Timer : public EventDispatcher {
 public:
  static constexpr int kMaxTicksPerPoll = 10;
  static constexpr double kMinDelayMs = 1.0;  // shorter delays are raised to this

  explicit Timer(double delayMs, int repeatCount = 0);
  ~Timer() override;

  void start();
  void stop();
  // Stops and sets the count back to 0.
  void reset();

  bool running() const { return running_; }
  int currentCount() const { return count_; }
  double delay() const { return delay_; }
  // Takes effect from the next tick scheduled (a running timer restarts its
  // current period from now).
  void setDelay(double ms);
  int repeatCount() const { return repeat_; }
  // A running timer whose count already reaches the new value stops at its
  // next tick, as the count is checked there.
  void setRepeatCount(int n) { repeat_ = n < 0 ? 0 : n; }

 private:
  void poll();
  void schedule();
  void unschedule();

  double delay_;
  int repeat_;
  int count_ = 0;
  bool running_ = false;
  int64_t anchorMs_ = 0;     // when the current run started
  int64_t ticksInRun_ = 0;   // grid ticks passed since the anchor
  uint64_t generation_ = 0;  // bumped by start/stop so a poll notices them
  mainloop::PollerId poller_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace rt
