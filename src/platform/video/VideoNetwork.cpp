/*
 * Keeps the process-wide factory that connections are made from, and carries a network's events to
 * its listener. An implementation calls a post method, which queues a task on the main loop; when
 * the task runs, the matching deliver method calls whatever listener is set at that moment.
 */
#include "platform/video/VideoNetwork.h"

#include "platform/device/Log.h"
#include "platform/device/MainLoop.h"
#include "platform/device/ProcessState.h"

namespace rt {

namespace {

VideoNetworkFactory& factory() {
  // Built on first use, so it is ready even when another file's static initializer installs a
  // network.
  static VideoNetworkFactory f;
  return f;
}

const ProcessReset kReset("video network", ResetOrder::Services, [] { installVideoNetwork({}); });

}  // namespace

void installVideoNetwork(VideoNetworkFactory f) {
  factory() = std::move(f);
}

bool videoNetworkInstalled() {
  return static_cast<bool>(factory());
}

std::shared_ptr<VideoNetwork> createVideoNetwork(const std::string& iosAppId,
                                                 const std::string& androidAppId) {
  if (!factory()) return nullptr;
  try {
    return factory()(iosAppId, androidAppId);
  } catch (const std::exception& e) {
    logWarn("video", std::string("the video network refused the connection: ") + e.what());
  }
  return nullptr;
}

void VideoNetwork::post(std::function<void(VideoNetwork&)> fn) {
  // The task holds a weak reference, so it does not keep a dropped connection alive. The reference
  // is empty until a shared_ptr owns the object: an event posted from a constructor reaches
  // nobody.
  std::weak_ptr<VideoNetwork> w = weak_from_this();
  mainloop::postToMain([w, fn = std::move(fn)] {
    if (auto self = w.lock()) fn(*self);
  });
}

void VideoNetwork::postPlayable() {
  post([](VideoNetwork& n) { n.deliverPlayable(); });
}
void VideoNetwork::postStarted() {
  post([](VideoNetwork& n) { n.deliverStarted(); });
}
void VideoNetwork::postFinished(bool cta) {
  post([cta](VideoNetwork& n) { n.deliverFinished(cta); });
}
void VideoNetwork::postViewed(double watched, double length) {
  post([watched, length](VideoNetwork& n) { n.deliverViewed(watched, length); });
}

// Each listener is copied before it runs, so a listener may replace the listeners.
void VideoNetwork::deliverPlayable() {
  if (auto f = listener_.playable) f();
}
void VideoNetwork::deliverStarted() {
  if (auto f = listener_.started) f();
}
void VideoNetwork::deliverFinished(bool cta) {
  if (auto f = listener_.finished) f(cta);
}
void VideoNetwork::deliverViewed(double watched, double length) {
  if (auto f = listener_.viewed) f(watched, length);
}

}  // namespace rt
