#pragma once

#include "frame/StandInScene.h"

// The catalog book screen. Until its own screen lands it is a labelled stand-in that keeps the
// screen contract: it ticks the clock, catches up time away and saves when left.
class CatalogScene : public StandInScene {
 public:
  static constexpr const char* SCENE_NAME = "CatalogScene";

  CatalogScene() : StandInScene(SCENE_NAME, {}) {}
  // Turns to the first page at once (the stand-in has one page).
  void jumpFirstPage() {}
};
