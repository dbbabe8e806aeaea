#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "frame/MyMultiDraggable.h"
#include "frame/SceneController.h"
#include "frame/SceneNames.h"
#include "growing/GameScene.h"
#include "growing/TerrariumMain.h"
#include "growing_fixture.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/Stage.h"

namespace gametest {

// The growing screen entered as a player enters it, with the order, rank and tutorial stage a
// test chooses written to the store first.
class GameSceneTest : public growingtest::GrowingApp {
 protected:
  std::shared_ptr<GameScene> scene() const {
    return std::dynamic_pointer_cast<GameScene>(main()->sceneController->getTargetScene());
  }
  // Enters the growing screen afresh (through the switcher, without ads) with the order, rank,
  // growth points and tutorial stage written to the store, and `store` run on it, after the
  // screen being left has run its save point and before the new one is built.
  std::shared_ptr<GameScene> enter(int orderNo, int rank, double points = 0, int tutorial = 3,
                                   std::function<void()> store = nullptr, int after = 12) {
    main()->sceneController->toScene(SceneNames::GAME, false);
    main()->so->data.set("tutorial_flg", tutorial);
    if (orderNo > 0) {
      growOrder(orderNo, rank, points);
    } else {
      save().order_no_save(0);
      save().order_lv_save(0);
      clock()._time_initialize();
    }
    if (store) store();
    sounds->clear();
    run->settle();
    frames(after);  // by default, until the curtain has uncovered the screen
    auto s = scene();
    EXPECT_TRUE(s);
    return s;
  }
  // A tap on the object at a path under the screen, as tap_on does.
  bool tapOn(const std::string& pathUnderScene) {
    std::string err;
    bool ok = run->host->tapOn("main.GameScene." + pathUnderScene, &err);
    EXPECT_TRUE(ok) << err;
    return ok;
  }
  // Frames until `done` holds (at most `limit`); the frames taken, or -1.
  template <class F>
  int until(F done, int limit = 4000) {
    for (int n = 0; n < limit; ++n) {
      if (done()) return n;
      frames();
    }
    return done() ? limit : -1;
  }
  // A pinch of two fingers about the stage's centre, moved apart within one frame's gap.
  void pinch() {
    run->host->touch(1, rt::TouchPhase::Begin, 300, 600);
    run->host->touch(2, rt::TouchPhase::Begin, 340, 600);
    run->host->touch(1, rt::TouchPhase::Move, 260, 600);
    run->host->touch(2, rt::TouchPhase::Move, 380, 600);
  }
  void releasePinch() {
    run->host->touch(1, rt::TouchPhase::End, 260, 600);
    run->host->touch(2, rt::TouchPhase::End, 380, 600);
  }
};

}  // namespace gametest
