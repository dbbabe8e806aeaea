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
class FlowRun : public maintest::AppRun {
 public:
  // The android profile: no push prompt, so the first resume is an ordinary one.
  FlowRun(const std::string& dataDir, double wallStartMs)
      : AppRun(dataDir, "android", wallStartMs) {}

  // From the title to whatever screen its tap leads to, until the switcher is idle.
  void leaveTitle() {
    tapAnywhere();
    settle();
  }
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
