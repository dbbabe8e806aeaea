#pragma once

#include "frame/SceneBase.h"
#include "frame/SceneNames.h"

// The first-run opening screen. Until its own screen lands it shows a labelled placeholder that
// keeps the screen contract; when left it sets the clock's base and runs the save point.
class BottleBuyScene : public SceneBase {
 public:
  static constexpr const char* SCENE_NAME = SceneNames::BOTTLE_BUY;

  BottleBuyScene();
  ~BottleBuyScene() override;

  void _remove() override;
};
