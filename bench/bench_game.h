#pragma once

// What the benchmarks of whole screens share: the symbol library loaded once, a launch of the
// game on a data folder as a new run would start it, and the frames up to the title screen.

#include <memory>
#include <string>

#include "bench_scratch.h"
#include "frame/Main.h"
#include "frame/MainShori.h"
#include "frame/SceneController.h"
#include "game/Screens.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/Renderer.h"
#include "platform/store/AppDirectory.h"
#include "platform/store/LocalStore.h"
#include "state/MyFileObject.h"

namespace bench {

// The packaged symbol library and the drawing hooks, once per process.
inline void loadAssetsOnce() {
  static const bool ok = [] {
    rt::installRenderHooks();
    return !rt::loadAssetLibrary(rt::packagedAssetsDir());
  }();
  (void)ok;
}

// Drops the stores and flags a launch leaves in the process, so the next one starts anew.
inline void forgetProcess() {
  MyFileObject::resetProcessState();
  rt::LocalStore::forgetAll();
  rt::AppDirectory::install(nullptr);
  MainShori::resetFlags();
}

// A new launch of the game on `dataDir`.
inline std::unique_ptr<rt::HeadlessHost> launch(const std::string& dataDir) {
  forgetProcess();
  rt::HostOptions o;
  o.settings.dataDir = dataDir;
  return std::make_unique<rt::HeadlessHost>([](rt::Stage& s) { Screens::launch(s); }, o);
}

// Steps until the title screen has started (at most 500 frames); the frames stepped.
inline int framesUntilTitle(rt::HeadlessHost& host) {
  int n = 0;
  auto m = Main::getInstance();
  while (m && !m->sceneController->isStarted() && n < 500) {
    host.step();
    ++n;
  }
  return n;
}

}  // namespace bench
