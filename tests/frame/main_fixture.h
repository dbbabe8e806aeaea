#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/AdManager.h"
#include "ads/InterAdMC.h"
#include "frame/Main.h"
#include "frame/MainShori.h"
#include "frame/SceneController.h"
#include "game/Screens.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/device/ProcessState.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/Renderer.h"
#include "platform/store/AppDirectory.h"
#include "platform/store/LocalStore.h"
#include "state/MyFileObject.h"
#include "temp_dir.h"

namespace maintest {

namespace fs = std::filesystem;

inline void loadAppAssets() {
  static const bool ok = [] {
    rt::installRenderHooks();
    auto err = rt::loadAssetLibrary(rt::packagedAssetsDir());
    if (err) ADD_FAILURE() << err->text();
    return !err;
  }();
  ASSERT_TRUE(ok);
}

// A folder that outlives several runs of the app (a device's data), removed at the end.
struct DataDir : testutil::TempDir {
  DataDir() : testutil::TempDir("verdalis-main") {}
};

// One launch of the application on the headless host, as a player's device runs it.
class AppRun {
 public:
  // `wallStartMs`: the device's wall clock at launch (a later launch continues the time line).
  explicit AppRun(const std::string& dataDir, const std::string& profile = "linux",
                  double wallStartMs = rt::HostOptions{}.wallStartMs) {
    loadAppAssets();
    forgetProcessState();
    rt::HostOptions o;
    o.settings.dataDir = dataDir;
    o.settings.profile = profile;
    o.wallStartMs = wallStartMs;
    host = std::make_unique<rt::HeadlessHost>([](rt::Stage& s) { Screens::launch(s); }, o);
  }
  ~AppRun() {
    host.reset();
    forgetProcessState();
  }
  // A new launch of the process: no store open, the data folder made afresh from the settings,
  // every process-wide service as a new process has it.
  static void forgetProcessState() { rt::resetProcessState(); }
  AppRun(const AppRun&) = delete;
  AppRun& operator=(const AppRun&) = delete;

  std::shared_ptr<Main> main() const { return Main::getInstance(); }
  SceneController& sc() const { return *main()->sceneController; }
  std::string current() const {
    auto s = main()->sceneController->getTargetScene();
    return s ? s->name() : std::string();
  }
  // Frames until the switcher is idle again (at most `limit`); the frames it took.
  int settle(int limit = 200) {
    int n = 0;
    while (main()->sceneController->isChanging() && n < limit) {
      host->step();
      ++n;
    }
    return n;
  }
  // Runs until the title screen has started, then through the curtain's uncovering.
  void toTitle() {
    settle();
    host->step(10);
  }
  void tapAnywhere() { host->tap(320, 600); }

  std::unique_ptr<rt::HeadlessHost> host;
};

}  // namespace maintest
