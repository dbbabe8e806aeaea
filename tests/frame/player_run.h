#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "main_fixture.h"
#include "platform/display/Display.h"
#include "platform/host/HeadlessHost.h"
#include "state/SaveData.h"

namespace maintest {

// A player's device on its own data folder, launched up to the title, with the hands a screen
// test plays it by: frames, frames until something holds, a tap on a display object's middle
// and screenshots.
class PlayerRun {
 public:
  PlayerRun() : app(dir.path()) { app.toTitle(); }
  virtual ~PlayerRun() = default;
  PlayerRun(const PlayerRun&) = delete;
  PlayerRun& operator=(const PlayerRun&) = delete;

  std::shared_ptr<Main> main() const { return app.main(); }
  SaveData& save() const { return *main()->saveData; }
  rt::HeadlessHost& host() const { return *app.host; }
  std::string current() const { return app.current(); }

  void step(int n = 1) { app.host->step(n); }
  // Frames until `done` holds (at most `limit`); the frames it took.
  int stepUntil(const std::function<bool()>& done, int limit = 400) {
    int n = 0;
    while (!done() && n < limit) {
      step();
      ++n;
    }
    return n;
  }
  void tapChild(const std::shared_ptr<rt::DisplayObject>& obj) {
    ASSERT_TRUE(obj) << "nothing to tap";
    rt::Rectangle r = obj->getBounds(host().stage());
    host().tap(r.x + r.width / 2, r.y + r.height / 2);
  }
  // Screenshots go to $VERDALIS_SHOTS when it is set.
  void shot(const std::string& name) {
    if (const char* d = std::getenv("VERDALIS_SHOTS"))
      host().shot(std::string(d) + "/" + name + ".png");
  }

  DataDir dir;
  AppRun app;
};

}  // namespace maintest
