#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../frame/main_fixture.h"
#include "ads/VideoRewards.h"
#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/PopUpBase.h"
#include "frame/sound_log.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/host/HostScript.h"
#include "platform/store/Amf3.h"
#include "platform/video/FakeVideoNetwork.h"
#include "state/MyFileObject.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

namespace growingtest {

// Plays a scripted road of tests/growing/road/ on the run the way a tester runs it by hand
// (`build/verdalis --script`), without its screenshots.
inline void playRoad(maintest::AppRun& run, const std::string& file) {
  std::string err;
  auto steps = rt::loadScript(
      (std::filesystem::path(VERDALIS_SOURCE_DIR) / "tests/growing/road" / file).string(), &err);
  ASSERT_TRUE(steps) << err;
  std::erase_if(*steps,
                [](const rt::ScriptStep& s) { return s.kind == rt::ScriptStep::Kind::Shot; });
  std::ostringstream out;
  ASSERT_TRUE(rt::runScript(*run.host, *steps, out, &err)) << err;
}

// The app launched headless and taken past the title to the growing screen, with every effect
// that a piece plays through the dialogs' sound hook recorded. Pieces under test are built on it
// and added on top of the application object.
class GrowingApp : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<maintest::AppRun>(dir.path());
    run->toTitle();
    main()->so->data.set("tutorial_flg", 2);
    sounds = std::make_unique<maintest::SoundLog>();
    run->tapAnywhere();
    run->settle();
    run->host->step(2);
    ASSERT_EQ(run->current(), "GameScene");
    sounds->clear();
  }
  void TearDown() override {
    run.reset();
    rt::FakeVideoNetwork::uninstall();
  }

  std::shared_ptr<Main> main() const { return Main::getInstance(); }
  SaveData& save() const { return *main()->saveData; }
  StatusManager& clock() const { return *main()->statusManager; }
  Pro& pro() const { return *main()->pro; }
  MyClickManager& taps() const { return *main()->myClickManager; }

  // An order growing at a rank with `points` of its step done, as a start or rank-up sets it.
  void growOrder(int orderNo, int rank, double points = 0) {
    save().order_no_save(orderNo);
    save().order_lv_save(rank);
    save().order_seicho_point_save(points);
    clock()._time_initialize();
  }

  template <class T>
  std::shared_ptr<T> add(std::shared_ptr<T> piece) {
    piece->initialize();
    main()->addChild(piece);
    return piece;
  }

  // The video network replaced by a recording fake, connected as start-up connects it.
  std::shared_ptr<rt::FakeVideoNetwork> installFakeVideo() {
    auto fake = std::make_shared<rt::FakeVideoNetwork>();
    rt::FakeVideoNetwork::install(fake);
    VideoRewards::resetInstance();
    main()->videoRewards = VideoRewards::getInstance();
    EXPECT_TRUE(main()->videoRewards->create("ios-app-id", "android-app-id"));
    return fake;
  }

  // The main store's primary copy as the device holds it now (while the app is active every
  // flush writes it), read without disturbing the running app.
  rt::Value onDevice() const {
    const auto bytes = testutil::slurp(dir.path() + "/mirvo_prim");
    auto r = rt::amf3::decodeWhole(bytes);
    EXPECT_TRUE(r.ok) << "the primary copy does not decode";
    return r.value;
  }

  void frames(int n = 1) { run->host->step(n); }
  // A press and release on the middle of the object, as a finger does.
  void tap(const std::shared_ptr<rt::DisplayObject>& obj) {
    ASSERT_TRUE(obj);
    rt::Rectangle b = obj->getBounds(*obj->stage());
    run->host->tap(b.x + b.width / 2, b.y + b.height / 2);
  }
  int count(const std::string& se) const { return sounds->count(se); }
  // The app suspended for `seconds` and resumed, no frame run yet.
  void away(double seconds) {
    run->host->deactivate();
    run->host->awaySeconds(seconds);
    run->host->activate();
  }

  maintest::DataDir dir;
  std::unique_ptr<maintest::AppRun> run;
  // Every effect played through the dialogs' sound hook since the growing screen was entered.
  std::unique_ptr<maintest::SoundLog> sounds;
};

}  // namespace growingtest
