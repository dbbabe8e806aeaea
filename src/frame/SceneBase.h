#pragma once

#include <memory>

#include "frame/IFScene.h"

class Main;

// The lifecycle steps the screens share, under the screen contract. A screen says in its Steps
// which of the optional steps it takes and overrides only what it does differently; where its
// order differs it calls the step helpers below in its own order.
//
//   call        default body (* only where Steps asks for it)
//   _start      hook play_loop; catch up time away*; start the footer banner*
//   play_loop   tick the game clock*
//   _remove     detach (unhook play_loop, drop the screen's taps, stop the ad slots);
//               save point*
//   _delete     forget the application object
//   _taiki      unhook play_loop; stop the ad slots
//   _fukki      hook play_loop; start the footer banner*
//   _chudan     save point*
//   _active     catch up time away*
//
// For example, a screen whose bars are torn down after the save point:
//
//   FooScene() : SceneBase(SceneNames::FOO, {.ticksClock = true, .savesOnLeave = true}) {}
//   void _remove() override { SceneBase::_remove(); header_->_remove(); }
//
// The application object is held weakly: every step does nothing once it is gone.
class SceneBase : public IFScene {
 public:
  struct Steps {
    bool ticksClock = false;         // play_loop ticks the game clock
    bool catchesUpTimeAway = false;  // _start and _active credit the time away
    bool runsFooterBanner = false;   // _start and _fukki start the footer banner slot
    bool savesOnLeave = false;       // _remove ends with the save point
    bool savesOnSuspend = false;     // _chudan runs the save point
  };

  SceneBase(const char* sceneName, Steps steps);
  ~SceneBase() override;

  void _start() override;
  void play_loop(rt::Event& e) override;
  void _remove() override;
  void _delete() override;
  void _taiki() override;
  void _fukki() override;
  void _chudan() override;
  void _active() override;

  const Steps& steps() const { return steps_; }

 protected:
  // The application object, or null once it is gone or the screen was deleted.
  std::shared_ptr<Main> main() const { return main_.lock(); }

  // The shared steps.
  void detach();             // unhookFrame, dropTaps, stopAds: how every _remove begins
  void dropTaps();           // every tap registration under this screen
  void stopAds();            // every ad slot (_adStopAll)
  void startFooterBanner();  // the footer banner slot's _start
  void savePoint();          // _common_save_and_flush of the game record
  void catchUpTimeAway();    // credit the time away, then re-base the clock's tick
  void tickClock();          // one tick of the game clock

  std::weak_ptr<Main> main_;

 private:
  Steps steps_;
};
