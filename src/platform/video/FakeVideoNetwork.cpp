#include "platform/video/FakeVideoNetwork.h"

namespace rt {

FakeVideoNetwork::FakeVideoNetwork() {
  poller_ = mainloop::addPoller([this] { drain(); });
}

FakeVideoNetwork::~FakeVideoNetwork() {
  mainloop::removePoller(poller_);
}

bool FakeVideoNetwork::isAvailable() {
  ++availabilityQueries;
  return available;
}

void FakeVideoNetwork::play(const VideoPlayOptions& options) {
  plays.push_back(options);
  if (refusePlay) throw VideoError("the fake network refuses to play");
  for (const auto& r : afterPlay) pending_.push_back({r, r.drains});
}

void FakeVideoNetwork::drain() {
  // Due reports go out in the order they were scripted; the rest wait one drain more. A
  // listener may start another play, whose reports wait for the next drain.
  auto now = std::move(pending_);
  pending_.clear();
  std::vector<Report> due;
  for (auto& p : now) {
    if (p.left <= 0)
      due.push_back(p.report);
    else
      pending_.push_back({p.report, p.left - 1});
  }
  // Held through the drain, so a listener that drops the last owner cannot end it midway.
  auto self = weak_from_this().lock();
  for (const auto& r : due) {
    switch (r.kind) {
      case Kind::Playable:
        deliverPlayable();
        break;
      case Kind::Started:
        deliverStarted();
        break;
      case Kind::Finished:
        deliverFinished(r.callToAction);
        break;
      case Kind::Viewed:
        deliverViewed(r.watched, r.length);
        break;
    }
  }
}

void FakeVideoNetwork::install(const std::shared_ptr<FakeVideoNetwork>& fake) {
  std::weak_ptr<FakeVideoNetwork> w = fake;
  installVideoNetwork(
      [w](const std::string& ios, const std::string& android) -> std::shared_ptr<VideoNetwork> {
        auto f = w.lock();
        if (!f) return nullptr;
        f->appIds = {ios, android};
        ++f->connections;
        return f;
      });
}

void FakeVideoNetwork::uninstall() {
  installVideoNetwork({});
}

}  // namespace rt
