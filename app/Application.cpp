#include "Application.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/assets/AssetLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/Symbol.h"

namespace verdalis {

std::string assetsDirectory(const rt::Settings& settings) {
  if (!settings.assetsDir.empty()) return settings.assetsDir;
  if (const char* env = std::getenv("VERDALIS_ASSETS_DIR"); env && *env) return env;
  return rt::packagedAssetsDir();
}

void buildApplication(rt::Stage& stage, const rt::Settings& settings) {
  const std::string dir = assetsDirectory(settings);
  if (auto err = rt::loadAssetLibrary(dir)) throw std::runtime_error(err->text());
  auto demo = rt::symbols().instantiate("DemoStage");
  demo->setName("demo");
  stage.addChild(demo);
}

rt::ApplicationFactory applicationFactory(const rt::Settings& settings) {
  return [settings](rt::Stage& stage) { buildApplication(stage, settings); };
}

}  // namespace verdalis
