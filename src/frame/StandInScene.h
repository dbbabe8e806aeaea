#pragma once

#include <memory>

#include "frame/IFScene.h"

class Main;

// A screen still to be built, shown as its labelled art, that keeps the screen contract of the
// screens holding game state: it ticks the game clock every frame, catches up time away when
// built and on resume, runs the footer banner, and saves when left or suspended.
class StandInScene : public IFScene {
 public:
  struct Options {
    bool playsMainTrack = false;  // the growing screen plays the chosen music
    bool increasesTama = true;    // leaving credits the spirits gathered meanwhile
  };

  StandInScene(const char* sceneName, Options options);
  ~StandInScene() override;

  void _start() override;
  void play_loop(rt::Event& e) override;
  void _remove() override;
  void _delete() override;
  void _taiki() override;
  void _fukki() override;
  void _chudan() override;
  void _active() override;

 protected:
  std::weak_ptr<Main> main_;

 private:
  void catchUpTimeAway();
  Options options_;
};
