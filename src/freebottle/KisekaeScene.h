#pragma once

#include <memory>

#include "frame/IFScene.h"

class Main;

// The dress-up screen, pushed over the album. Until its own screen lands it shows a labelled
// placeholder that keeps the screen contract.
class KisekaeScene : public IFScene {
 public:
  static constexpr const char* SCENE_NAME = "KisekaeScene";

  KisekaeScene();
  ~KisekaeScene() override;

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
