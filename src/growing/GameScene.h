#pragma once

#include <memory>

#include "frame/IFScene.h"

class Main;

// The growing screen. Until its own screen lands it shows a labelled placeholder that keeps the
// screen contract: it ticks the game clock, plays the chosen track and saves when left or
// suspended.
class GameScene : public IFScene {
 public:
  static constexpr const char* SCENE_NAME = "GameScene";

  GameScene();
  ~GameScene() override;

  void _start() override;
  void play_loop(rt::Event& e) override;
  void _remove() override;
  void _delete() override;
  void _taiki() override;
  void _fukki() override;
  void _chudan() override;
  void _active() override;

 private:
  std::weak_ptr<Main> main_;
};
