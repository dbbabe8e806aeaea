/*
 * Runs work handed over by other threads and then the registered pollers, on whichever thread
 * calls runBetweenFrames. The mutex guards just the posted queue; pollers and the frame number
 * have no lock and belong to the main thread.
 */
#include "platform/device/MainLoop.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/device/ProcessState.h"

namespace rt::mainloop {

namespace {
struct State {
  std::vector<std::pair<PollerId, std::function<void()>>> pollers;
  PollerId next = 1;
  std::mutex postMu;
  std::vector<std::function<void()>> posted;
  uint64_t frame = 0;
};
State& st() {
  static State s;
  return s;
}
}  // namespace

PollerId addPoller(std::function<void()> fn) {
  auto& s = st();
  PollerId id = s.next++;
  s.pollers.emplace_back(id, std::move(fn));
  return id;
}

void removePoller(PollerId id) {
  auto& s = st();
  std::erase_if(s.pollers, [id](const auto& p) { return p.first == id; });
}

void postToMain(std::function<void()> fn) {
  auto& s = st();
  std::lock_guard lk(s.postMu);
  s.posted.push_back(std::move(fn));
}

void runBetweenFrames() {
  auto& s = st();
  std::vector<std::function<void()>> work;
  {
    // Tasks run after the lock is released, so one may call postToMain without deadlock; what it
    // posts waits for the next call.
    std::lock_guard lk(s.postMu);
    work.swap(s.posted);
  }
  for (auto& w : work) w();
  // A poller may add or remove entries, so the loop walks a snapshot of ids and looks each one up
  // again.
  std::vector<PollerId> ids;
  for (const auto& p : s.pollers) ids.push_back(p.first);
  for (PollerId id : ids) {
    auto it = std::find_if(s.pollers.begin(), s.pollers.end(),
                           [id](const auto& p) { return p.first == id; });
    if (it == s.pollers.end()) continue;
    auto fn = it->second;  // the poller may remove itself
    fn();
  }
}

uint64_t frameNumber() {
  return st().frame;
}
void setFrameNumber(uint64_t n) {
  st().frame = n;
}

namespace {
const ProcessReset kProcessReset("frame number", ResetOrder::Device, [] { setFrameNumber(0); });
}  // namespace

}  // namespace rt::mainloop
