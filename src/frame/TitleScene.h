#pragma once

#include <memory>

#include "frame/IFScene.h"

namespace rt {
class MouseEvent;
}
class Main;

// The first screen of every run: the logo plays in once, the prompt pulses, the chosen track
// plays, and the first tap anywhere goes on to the growing screen, or to the opening scene
// while the tutorial has not begun.
class TitleScene : public IFScene {
 public:
  static constexpr const char* SCENE_NAME = "TitleScene";
  static constexpr int LOGO_LAST_FRAME = 24;
  static constexpr double PROMPT_STEP = 0.05;
  static constexpr double PROMPT_LOW = 0.4;

  TitleScene();
  ~TitleScene() override;

  void _start() override;
  void play_loop(rt::Event& e) override;
  void _remove() override;
  void _delete() override;
  void _taiki() override;
  void _fukki() override;
  void _chudan() override {}
  void _active() override {}

  // 0 while the prompt fades out, 1 while it fades in.
  int muki = 0;

 protected:
  void onConstruct() override;

 private:
  void onTap(rt::MouseEvent& e);
  void stopAds();

  std::weak_ptr<Main> main_;
  std::shared_ptr<rt::MovieClip> logo_;
  std::shared_ptr<rt::DisplayObject> anim_;
  std::shared_ptr<rt::DisplayObject> prompt_;
};
