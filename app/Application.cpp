#include "Application.h"

#include <cstdlib>
#include <stdexcept>

#include "game/Screens.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/device/Settings.h"
#include "platform/display/Stage.h"
#include "platform/display/Symbol.h"
#include "platform/video/SimulatedVideoNetwork.h"

namespace verdalis {

std::string assetsDirectory(const rt::Settings& settings) {
  if (!settings.assetsDir.empty()) return settings.assetsDir;
  if (const char* env = std::getenv("VERDALIS_ASSETS_DIR"); env && *env) return env;
  return rt::packagedAssetsDir();
}

bool demoRequested() {
  const char* env = std::getenv("VERDALIS_DEMO");
  return env && *env && std::string(env) != "0";
}

void buildDemo(rt::Stage& stage) {
  auto demo = rt::symbols().instantiate("DemoStage");
  demo->setName("demo");
  stage.addChild(demo);
}

void buildApplication(rt::Stage& stage, const rt::Settings& settings) {
  const std::string dir = assetsDirectory(settings);
  if (auto err = rt::loadAssetLibrary(dir)) throw std::runtime_error(err->text());
  if (demoRequested()) {
    buildDemo(stage);
    return;
  }
  // This build has no video network of a phone: a simulated one plays short clips instead.
  if (!rt::videoNetworkInstalled()) {
    rt::SimulatedVideoNetwork::install(
        std::static_pointer_cast<rt::Stage>(stage.shared_from_this()));
    // The simulation needs no identifiers of a real network; without any set, it is offered
    // under placeholders so that tickets can be earned on the desktop.
    rt::Settings s = rt::settings();
    if (s.videoAppIdIos.empty() && s.videoAppIdAndroid.empty()) {
      s.videoAppIdIos = s.videoAppIdAndroid = "simulated";
      rt::installSettings(s);
    }
  }
  Screens::launch(stage);
}

rt::ApplicationFactory applicationFactory(const rt::Settings& settings) {
  return [settings](rt::Stage& stage) { buildApplication(stage, settings); };
}

}  // namespace verdalis
