/*
 * Turns polls of the main loop into timer events. start() fixes an anchor time and registers a
 * poller; poll() compares the clock with the tick grid and dispatches; stop() removes the poller.
 * A handler that stops, restarts or retimes the timer changes generation_, which ends the poll
 * loop it was called from.
 */
#include "platform/net/Timer.h"

#include <cmath>

#include "platform/device/Clock.h"

namespace rt {

namespace {
double clampDelay(double ms) {
  if (!(ms >= Timer::kMinDelayMs)) return Timer::kMinDelayMs;  // NaN too
  return ms;
}
}  // namespace

Timer::Timer(double delayMs, int repeatCount)
    : delay_(clampDelay(delayMs)), repeat_(repeatCount < 0 ? 0 : repeatCount) {}

Timer::~Timer() {
  unschedule();
}

void Timer::start() {
  if (running_) return;
  if (repeat_ > 0 && count_ >= repeat_) count_ = 0;
  running_ = true;
  anchorMs_ = getTimer();
  ticksInRun_ = 0;
  ++generation_;
  schedule();
}

void Timer::stop() {
  if (!running_) return;
  running_ = false;
  ++generation_;
  unschedule();
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::setDelay(double ms) {
  delay_ = clampDelay(ms);
  if (running_) {
    anchorMs_ = getTimer();
    ticksInRun_ = 0;
    ++generation_;
  }
}

void Timer::schedule() {
  if (poller_ != 0) return;
  std::weak_ptr<int> alive = alive_;
  // The token is tested before poll() touches any member, so a call arriving after destruction
  // does nothing.
  poller_ = mainloop::addPoller([this, alive] {
    if (!alive.expired()) poll();
  });
}

void Timer::unschedule() {
  if (poller_ == 0) return;
  mainloop::removePoller(poller_);
  poller_ = 0;
}

void Timer::poll() {
  if (!running_) return;
  std::weak_ptr<int> alive = alive_;
  const uint64_t gen = generation_;
  const int64_t now = getTimer();
  int delivered = 0;
  while (running_ && gen == generation_) {
    double due = static_cast<double>(anchorMs_) + static_cast<double>(ticksInRun_ + 1) * delay_;
    if (static_cast<double>(now) < due) break;
    // With delay 10 and now 254 ms past a fresh anchor, ten ticks go out, passed is 25 and the
    // next falls due at 260.
    if (delivered == kMaxTicksPerPoll) {
      // Drop the rest of the backlog; stay on the grid.
      auto passed = static_cast<int64_t>(std::floor(static_cast<double>(now - anchorMs_) / delay_));
      if (passed > ticksInRun_) ticksInRun_ = passed;
      break;
    }
    ++ticksInRun_;
    ++count_;
    ++delivered;
    const bool last = repeat_ > 0 && count_ >= repeat_;
    // Stopping first lets the handler call start() again.
    if (last) stop();
    {
      TimerEvent e(TimerEvent::TIMER);
      dispatchEvent(e);
    }
    if (alive.expired()) return;
    if (last) {
      TimerEvent e(TimerEvent::TIMER_COMPLETE);
      dispatchEvent(e);
      return;
    }
  }
}

}  // namespace rt
