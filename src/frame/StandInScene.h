#pragma once

#include "frame/SceneBase.h"

// A screen still to be built, shown as its labelled art, that keeps the screen contract of the
// screens holding game state: it ticks the game clock every frame, catches up time away when
// started and on resume, runs the footer banner, and saves when left or suspended.
class StandInScene : public SceneBase {
 public:
  struct Options {
    bool playsMainTrack = false;  // the growing screen plays the chosen music
    bool increasesTama = true;    // leaving credits the spirits gathered meanwhile
  };

  StandInScene(const char* sceneName, Options options);
  ~StandInScene() override;

  void _start() override;
  void _remove() override;

 private:
  Options options_;
};
