#pragma once

#include <memory>

#include "frame/SceneBase.h"
#include "frame/SceneNames.h"

namespace rt {
class MouseEvent;
}

// The first screen of every run: the logo plays in once, the prompt pulses, the chosen track
// plays, and the first tap anywhere goes on to the growing screen, or to the opening scene
// while the tutorial has not begun.
class TitleScene : public SceneBase {
 public:
  static constexpr const char* SCENE_NAME = SceneNames::TITLE;
  static constexpr int LOGO_LAST_FRAME = 24;
  static constexpr double PROMPT_STEP = 0.05;
  static constexpr double PROMPT_LOW = 0.4;

  TitleScene();
  ~TitleScene() override;

  // Leaving, waiting and returning take the shared steps; nothing is saved here.
  void _start() override;
  void play_loop(rt::Event& e) override;

  // 0 while the prompt fades out, 1 while it fades in.
  int muki = 0;

 protected:
  void onConstruct() override;

 private:
  void onTap(rt::MouseEvent& e);

  std::shared_ptr<rt::MovieClip> logo_;
  std::shared_ptr<rt::DisplayObject> anim_;
  std::shared_ptr<rt::DisplayObject> prompt_;
};
