#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "MakerServer.h"
#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "ads/InterAdMC.h"
#include "frame/Main.h"
#include "frame/SceneController.h"
#include "frame/main_fixture.h"
#include "game/Screens.h"
#include "growing/GameScene.h"
#include "platform/device/ApplicationDescriptor.h"
#include "platform/device/MainLoop.h"
#include "platform/host/HeadlessHost.h"
#include "platform/net/HttpRequest.h"
#include "platform/web/StageWebView.h"

namespace adstest {

// Lets what is on the wire arrive: runs between-frame work until at most `held` requests are
// still out (those a server holds on purpose), or 5 s of real time passed.
inline void settleWire(const std::function<int()>& held = [] { return 0; }) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int calm = 0;
  while (std::chrono::steady_clock::now() < end) {
    rt::mainloop::runBetweenFrames();
    if (rt::HttpRequest::pendingCount() <= static_cast<size_t>(held())) {
      if (++calm >= 2) return;
    } else {
      calm = 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}

// A launch of the game against the loopback maker's servers. Every frame is followed by the
// wire settling (the answers the frame asked for have arrived), so each request's outcome is
// seen at the virtual time it was made, as on a quick network.
class AdsRun {
 public:
  AdsRun(maker::MakerServer& server, const std::string& dataDir,
         const std::string& profile = "android")
      : server(server) {
    maintest::loadAppAssets();
    maintest::AppRun::forgetProcessState();
    rt::HostOptions o;
    o.settings.dataDir = dataDir;
    o.settings.profile = profile;
    o.settings.serverHost = server.host();
    o.settings.pushHost = server.host();
    o.settings.appWallUrl = server.url("/wall/index.html");
    o.networkHoldMs = 0;  // the run lets the wire settle itself, knowing what the server holds
    host = std::make_unique<rt::HeadlessHost>([](rt::Stage& s) { Screens::launch(s); }, o);
    wire();
  }
  ~AdsRun() {
    host.reset();
    wire();
    maintest::AppRun::forgetProcessState();
  }
  AdsRun(const AdsRun&) = delete;
  AdsRun& operator=(const AdsRun&) = delete;

  std::shared_ptr<Main> main() const { return Main::getInstance(); }
  AdManager& ads() const { return *main()->adManager; }
  SceneController& sc() const { return *main()->sceneController; }
  std::string current() const {
    auto s = sc().getTargetScene();
    return s ? s->name() : std::string();
  }

  // Lets what is on the wire arrive (requests the server holds on purpose excepted).
  void wire() {
    settleWire([this] { return server.held(); });
  }
  // Real time passes (between frames) until `done` holds; false after `ms`.
  bool waitFor(const std::function<bool()>& done, int ms = 3000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      rt::mainloop::runBetweenFrames();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      host->step();
      wire();
    }
  }
  void seconds(double s) { frames(static_cast<int>(s * 20 + 0.5)); }
  // Frames until the switcher is idle again (at most `limit`).
  int settle(int limit = 200) {
    int n = 0;
    while (sc().isChanging() && n < limit) {
      frames(1);
      ++n;
    }
    return n;
  }
  void toTitle() {
    settle();
    frames(10);
  }
  // The title, then the growing screen, whose footer banner brings the first good page.
  void toGrowing(int after = 10) {
    toTitle();
    sc().toScene<GameScene>();
    settle();
    frames(after);
  }
  // Time passes with the player touching now and then (no idle interstitial).
  void touching(double seconds) {
    for (double t = 0; t < seconds; t += 10) {
      host->pointerMove(300, 300 + t);
      this->seconds(std::min(10.0, seconds - t));
    }
  }
  void tap(double x, double y) { host->tap(x, y); }

  // A picture of the visible area, kept when VERDALIS_SHOTS names a folder (for looking).
  void shot(const std::string& name) {
    const char* dir = std::getenv("VERDALIS_SHOTS");
    if (dir && *dir) host->shot(std::string(dir) + "/" + name + ".png");
  }

  maker::MakerServer& server;
  std::unique_ptr<rt::HeadlessHost> host;
};

// The requests to one path, by raw target.
inline std::vector<std::string> targets(const maker::MakerServer& s, const std::string& path) {
  std::vector<std::string> out;
  for (const auto& r : s.requests(path)) out.push_back(r.target);
  return out;
}

}  // namespace adstest
