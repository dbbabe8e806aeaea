#pragma once

#include <memory>

#include "frame/IFScene.h"

class Main;

// The free-bottle album screen. Until its own screen lands it shows a labelled placeholder that
// keeps the screen contract: it ticks the clock, waits under the dress-up screen and saves when
// left.
class FreeBottleScene : public IFScene {
 public:
  static constexpr const char* SCENE_NAME = "FreeBottleScene";

  FreeBottleScene();
  ~FreeBottleScene() override;

  void _start() override;
  void play_loop(rt::Event& e) override;
  void _remove() override;
  void _delete() override;
  void _taiki() override;
  void _fukki() override;
  void _chudan() override;
  void _active() override;
  // Turns to the first page at once (the placeholder has one page).
  void jumpFirstPage() {}

 private:
  std::weak_ptr<Main> main_;
};
