#include "platform/host/HostCore.h"

#include <exception>
#include <random>

#include "platform/device/ApplicationDescriptor.h"
#include "platform/device/Lifecycle.h"
#include "platform/device/MainLoop.h"
#include "platform/device/Random.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/Stage.h"
#include "platform/media/Audio.h"
#include "platform/net/HttpUrl.h"
#include "platform/store/AppDirectory.h"

namespace rt::host_detail {

std::shared_ptr<Stage> startRun(const HostOptions& opts, bool headless) {
  installSettings(opts.settings);
  auto d = DeviceInfo::forProfile(opts.settings.profile);
  installDeviceInfo(d ? *d : *DeviceInfo::forProfile("linux"));
  AppDirectory::setDefaultRoot(opts.settings.dataDir);
  // An empty server host keeps the network off for the whole run.
  http::setHost(opts.settings.serverHost);
  random().seed(opts.seed ? *opts.seed : headless ? 1 : std::random_device{}());
  lifecycle::reset();
  audio::setPlaybackMode(audio::PlaybackMode::Media);
  auto stage = std::make_shared<Stage>();
  stage->setFrameRate(opts.frameRate);
  const int sw = static_cast<int>(stage->stageWidth()), sh = static_cast<int>(stage->stageHeight());
  StageSize v = visibleStageSize(deviceInfo(), {sw, sh});
  stage->setVisibleRect(
      Rectangle(-(v.width - sw) / 2.0, -(v.height - sh) / 2.0, v.width, v.height));
  return stage;
}

StageSize visibleSize(const Stage& stage) {
  Rectangle r = stage.visibleRect();
  return {static_cast<int>(r.width), static_cast<int>(r.height)};
}

std::string buildApplication(const ApplicationFactory& build, Stage& stage) {
  prepareRendering();
  if (!build) return {};
  try {
    build(stage);
  } catch (const std::exception& e) {
    std::string msg = e.what();
    return msg.empty() ? "the application could not be built" : msg;
  } catch (...) {
    return "the application could not be built";
  }
  return {};
}

double frameRate(const Stage& stage) {
  return stage.frameRate();
}

void runFrame(Stage& stage, uint64_t frameNumber) {
  mainloop::setFrameNumber(frameNumber);
  mainloop::runBetweenFrames();
  stage.tick();
}

void pointerDown(Stage& s, double x, double y) {
  s.pointerDown(x, y);
}
void pointerMove(Stage& s, double x, double y) {
  s.pointerMove(x, y);
}
void pointerUp(Stage& s, double x, double y) {
  s.pointerUp(x, y);
}
void pointerLeave(Stage& s) {
  s.pointerLeave();
}
void touch(Stage& s, int id, TouchPhase phase, double x, double y) {
  s.touch(id, phase, x, y);
}
void dispatchActivate(Stage& s) {
  s.dispatchActivate();
}
void dispatchDeactivate(Stage& s) {
  s.dispatchDeactivate();
}
void dispatchExiting(Stage& s) {
  s.dispatchExiting();
}

std::shared_ptr<DisplayObject> find(Stage& s, const std::string& path) {
  if (path.empty()) return nullptr;
  if (auto hit = findByPath(s, path)) return hit;
  // Paths may also start below the application root, as the game names them.
  for (int i = 0; i < s.numChildren(); ++i) {
    auto child = s.getChildAt(i);
    if (!child) continue;
    if (auto hit = findByPath(*child, path)) return hit;
  }
  return nullptr;
}

std::string tree(Stage& s) {
  return displayTreeText(s);
}

}  // namespace rt::host_detail
