#pragma once

#include <cstdint>

namespace rt {

// Time sources the game reads. The host installs one: the desktop uses the
// system clocks, the headless host a virtual clock that advances exactly one
// frame period per frame.
class Clock {
 public:
  virtual ~Clock() = default;
  // Wall clock, milliseconds since the Unix epoch.
  virtual double wallMs() const = 0;
  // Monotonic milliseconds since the run started (the runtime's getTimer()).
  virtual int64_t monoMs() const = 0;
};

class SystemClock final : public Clock {
 public:
  SystemClock();
  double wallMs() const override;
  int64_t monoMs() const override;

 private:
  int64_t startNs_;
};

// Deterministic clock for headless runs and tests.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double wallStartMs = 1.7e12, int64_t monoStartMs = 0)
      : wallBase_(wallStartMs), mono_(monoStartMs) {}
  double wallMs() const override { return wallBase_ + wallElapsed_; }
  int64_t monoMs() const override { return mono_; }
  // Both clocks move forward, as real time passing does.
  void advance(double ms);
  // Only the wall clock moves (the user changed the device clock).
  void setWallMs(double ms) {
    wallBase_ = ms;
    wallElapsed_ = 0;
  }

 private:
  // Elapsed time is summed apart from the epoch-sized base, so that many
  // fractional frame periods add up exactly instead of rounding at 1e12.
  double wallBase_;
  double wallElapsed_ = 0;
  int64_t mono_;
  double monoFrac_ = 0;
};

// The installed clock (a SystemClock until a host installs another). The
// caller keeps ownership and must uninstall before destroying it.
Clock& clock();
void installClock(Clock* c);  // nullptr restores the system clock

// Shorthands used all over the game code.
inline int64_t getTimer() {
  return clock().monoMs();
}
inline double nowMs() {
  return clock().wallMs();
}
inline int64_t nowSeconds() {
  return static_cast<int64_t>(clock().wallMs() / 1000.0);
}

}  // namespace rt
