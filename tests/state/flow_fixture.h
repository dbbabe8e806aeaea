#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../frame/main_fixture.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/store/AppDirectory.h"
#include "state/MyFileObject.h"

namespace flowtest {

// One launch of the app on the headless host whose wall clock starts at a chosen time, so that
// later launches can continue the device's time line instead of starting over.
class FlowRun {
 public:
  FlowRun(const std::string& dataDir, double wallStartMs) {
    maintest::loadAppAssets();
    maintest::AppRun::forgetProcessState();
    rt::HostOptions o;
    o.settings.dataDir = dataDir;
    o.settings.profile = "android";  // no push prompt, so the first resume is an ordinary one
    o.wallStartMs = wallStartMs;
    host = std::make_unique<rt::HeadlessHost>([](rt::Stage& s) { Screens::launch(s); }, o);
  }
  ~FlowRun() {
    host.reset();
    maintest::AppRun::forgetProcessState();
  }
  FlowRun(const FlowRun&) = delete;
  FlowRun& operator=(const FlowRun&) = delete;

  std::shared_ptr<Main> main() const { return Main::getInstance(); }
  std::string current() const {
    auto s = main()->sceneController->getTargetScene();
    return s ? s->name() : std::string();
  }
  void settle(int limit = 200) {
    for (int n = 0; main()->sceneController->isChanging() && n < limit; ++n) host->step();
  }
  void toTitle() {
    settle();
    host->step(10);
  }
  // From the title to whatever screen its tap leads to, until the switcher is idle.
  void leaveTitle() {
    host->tap(320, 600);
    settle();
  }

  std::unique_ptr<rt::HeadlessHost> host;
};

// The main store as the next launch would open it from the data folder.
inline rt::Value reopenMainStore(const std::string& dataDir) {
  maintest::AppRun::forgetProcessState();
  rt::AppDirectory::install(std::make_shared<rt::AppDirectory>(dataDir));
  auto stage = std::make_shared<rt::Stage>();
  auto app = std::make_shared<rt::Sprite>();
  app->setClassName("Main");
  stage->addChild(app);
  MyFileObject::setApplication(app, stage);
  rt::Value data = MyFileObject::getLocal("mirvo")->data.deepCopy();
  maintest::AppRun::forgetProcessState();
  return data;
}

}  // namespace flowtest
