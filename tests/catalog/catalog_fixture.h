#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalog/BottleBuyScene.h"
#include "catalog/GrowPop.h"
#include "frame/Main.h"
#include "frame/PopUpBase.h"
#include "frame/SceneController.h"
#include "frame/sound_log.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "state/MyFileObject.h"
#include "state/SaveDataKeys.h"
#include "state/flow_fixture.h"

namespace catalogtest {

// Taps and waits of a player on the headless host.
struct Player {
  rt::HeadlessHost& host;

  // A tap on the middle of an object as the stage shows it.
  void tap(const rt::DisplayObject& obj) {
    rt::Rectangle b = obj.getBounds(host.stage());
    host.tap(b.x + b.width / 2, b.y + b.height / 2);
  }
  void tap(const std::shared_ptr<rt::DisplayObject>& obj) {
    ASSERT_TRUE(obj);
    tap(*obj);
  }
  // Frames until `done` holds (checked after each frame); the frames it took, or -1.
  int stepUntil(const std::function<bool()>& done, int limit = 400) {
    for (int n = 1; n <= limit; ++n) {
      host.step();
      if (done()) return n;
    }
    return -1;
  }
};

using maintest::SoundLog;

// Element [i][j] of a stored list of lists, as a number.
inline int intAt(const rt::Value& list, size_t i, size_t j) {
  return savekeys::element(savekeys::element(list, i), j).asInt();
}

// How often the progress pair (series, index) stands in the sorted progress list.
inline int pairsOf(const rt::Value& sorted, int series, int index) {
  int n = 0;
  for (size_t i = 1; i < sorted.length(); ++i)
    if (intAt(sorted, i, 0) == series && intAt(sorted, i, 1) == index) ++n;
  return n;
}

// A run of the app at the title screen on a fresh data folder, for the dialogs' tests: dialogs
// are built on the application object and driven frame by frame.
class DialogRun : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<flowtest::FlowRun>(dir.path(), 1.7e12);
    run->toTitle();
    m = run->main();
    d = m->so->data;
  }
  // A dialog built and added on top of the application object.
  template <class T>
  std::shared_ptr<T> add() {
    auto p = std::make_shared<T>();
    p->initialize();
    m->addChild(p);
    return p;
  }
  // Frames until `p` is fully open.
  void untilOpen(PopUpBase& p) {
    for (int i = 0; i < 100 && p.getPopStat() != 2; ++i) {
      run->host->step();
      p._play_loop_flg();
    }
    ASSERT_EQ(p.getPopStat(), 2);
  }
  // Frames until `p` has closed; its last poll's result.
  int untilClosed(PopUpBase& p) {
    for (int i = 0; i < 100; ++i) {
      run->host->step();
      const int r = p._play_loop_flg();
      if (p.getPopStat() == 0) return r;
    }
    ADD_FAILURE() << "never closed";
    return -1;
  }

  maintest::DataDir dir;
  std::unique_ptr<flowtest::FlowRun> run;
  std::shared_ptr<Main> m;
  rt::Value d;  // the main store's data
};

// A first run of the app from a fresh data folder, as far as the opening scene.
class OpeningRun : public flowtest::FlowRun {
 public:
  OpeningRun(const std::string& dataDir, double wallStartMs = 1.7e12)
      : flowtest::FlowRun(dataDir, wallStartMs) {}

  std::shared_ptr<BottleBuyScene> scene() const {
    return std::dynamic_pointer_cast<BottleBuyScene>(main()->sceneController->getTargetScene());
  }
  Player player() { return Player{*host}; }

  // Title, its tap, and the opening until its first balloon has stopped and the box is live.
  void toOpening() {
    toTitle();
    leaveTitle();
    ASSERT_EQ(current(), "BottleBuyScene");
    ASSERT_GE(player().stepUntil([&] { return scene()->animationStatus == BottleBuyScene::NONE; }),
              0);
  }
  // One tap on the box, then frames until the opening waits for the next tap.
  void tapBoxAndWait() {
    player().tap(scene()->opBox());
    ASSERT_NE(scene()->animationStatus, BottleBuyScene::NONE) << "the tap was taken";
    ASSERT_GE(player().stepUntil([&] {
      auto s = scene()->animationStatus;
      return s == BottleBuyScene::NONE || s == BottleBuyScene::SELECT_BOTTLE;
    }),
              0);
  }
  // The four taps that open the book, and the frames until the series buttons are live.
  void openBook() {
    for (int i = 0; i < 4; ++i) tapBoxAndWait();
    ASSERT_EQ(scene()->animationStatus, BottleBuyScene::SELECT_BOTTLE);
  }
  // A series button, then the frames until its order dialog is fully open.
  void chooseSeries(int series) {
    player().tap(scene()->bottleButton(series));
    ASSERT_GE(player().stepUntil([&] { return scene()->growPop()->getPopStat() == 2; }), 0);
  }
};

}  // namespace catalogtest
