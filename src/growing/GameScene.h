#pragma once

#include "frame/StandInScene.h"

// The growing screen. Until its own screen lands it is a labelled stand-in that keeps the
// screen contract: it ticks the game clock, plays the chosen track, catches up time away and saves
// when left or suspended.
class GameScene : public StandInScene {
 public:
  static constexpr const char* SCENE_NAME = "GameScene";

  GameScene() : StandInScene(SCENE_NAME, {.playsMainTrack = true, .increasesTama = false}) {}
};
