#pragma once

#include <memory>

#include "frame/IFScene.h"

class Main;

// The first-run opening screen. Until its own screen lands it shows a labelled placeholder that
// keeps the screen contract; when left it sets the clock's base and runs the save point.
class BottleBuyScene : public IFScene {
 public:
  static constexpr const char* SCENE_NAME = "BottleBuyScene";

  BottleBuyScene();
  ~BottleBuyScene() override;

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
