/*
 * Keeps the process-wide keep-awake flag and exit request as plain state that is set here and read
 * back by callers; nothing here ends the process.
 */
#include "platform/device/Lifecycle.h"

#include "platform/device/ProcessState.h"

namespace rt::lifecycle {

namespace {
struct State {
  bool keepAwake = false;
  bool exitRequested = false;
  int exitCode = 0;
};
State& st() {
  static State s;
  return s;
}
}  // namespace

void setKeepAwake(bool on) {
  st().keepAwake = on;
}
bool keepAwake() {
  return st().keepAwake;
}

void requestExit(int code) {
  auto& s = st();
  // The first request wins: after requestExit(1), requestExit(0) leaves the code at 1 until
  // reset().
  if (s.exitRequested) return;
  s.exitRequested = true;
  s.exitCode = code;
}
bool exitRequested() {
  return st().exitRequested;
}
int exitCode() {
  return st().exitCode;
}
void reset() {
  st() = State{};
}

namespace {
const ProcessReset kProcessReset("lifecycle", ResetOrder::Device, [] { reset(); });
}  // namespace

}  // namespace rt::lifecycle
