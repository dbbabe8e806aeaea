#pragma once

#include "frame/StandInScene.h"

// The free-bottle album screen. Until its own screen lands it is a labelled stand-in that keeps
// the screen contract: it ticks the clock, waits under the dress-up screen and saves when left.
class FreeBottleScene : public StandInScene {
 public:
  static constexpr const char* SCENE_NAME = "FreeBottleScene";

  FreeBottleScene() : StandInScene(SCENE_NAME, {}) {}
  // Turns to the first page at once (the stand-in has one page).
  void jumpFirstPage() {}
};
