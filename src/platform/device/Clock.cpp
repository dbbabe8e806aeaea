#include "platform/device/Clock.h"

#include <chrono>
#include <cmath>

#include "platform/device/ProcessState.h"

namespace rt {

namespace {
int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
Clock* g_installed = nullptr;
}  // namespace

SystemClock::SystemClock() : startNs_(steadyNs()) {}

double SystemClock::wallMs() const {
  return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count());
}

int64_t SystemClock::monoMs() const {
  return (steadyNs() - startNs_) / 1000000;
}

void ManualClock::advance(double ms) {
  if (ms <= 0) return;
  wallElapsed_ += ms;
  // Frame periods like 1000/24 are fractional: keep the remainder so the
  // monotonic timer never drifts from the wall clock.
  monoFrac_ += ms;
  double whole = std::floor(monoFrac_ + 1e-6);  // 24 x (1000/24) must make 1000
  mono_ += static_cast<int64_t>(whole);
  monoFrac_ -= whole;
}

Clock& clock() {
  static SystemClock sys;
  return g_installed ? *g_installed : sys;
}

void installClock(Clock* c) {
  g_installed = c;
}

namespace {
const ProcessReset kProcessReset("clock", ResetOrder::Device, [] { installClock(nullptr); });
}  // namespace

}  // namespace rt
