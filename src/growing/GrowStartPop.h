#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"

class MyClickManager;

// The growth-ready card's controller. The card clip stops by itself on frame 1, on frame 9
// (fully shown, after the show animation from "showGrowStart") and on frame 14 (closed, after
// the close animation from "closeGrowStart", where it also hides itself). Its OK button sits in
// its inner clip _in.
//
//   startShowAnimation()       the show animation; the OK then fades in over 5 frames and
//                              takes taps from the frame after it is fully shown
//   startRapidShowAnimation()  shown at once with the OK live
//   showWaiting()              resting on frame 2 while the bell's bar lights up, the OK out
//                              of reach until the show animation fades it in
//   play_loop()                1 once, on the frame the close animation has ended; else 0
// The OK handler only starts the close animation (and plays "wood").
class GrowStartPop {
 public:
  static constexpr int NONE = 0;
  static constexpr int SHOW = 1;
  static constexpr int SHOW_BUTTON = 2;
  static constexpr int CLOSE = 3;
  static constexpr int animationTime = 5;
  static constexpr int WAITING_FRAME = 2;
  static constexpr int SHOWN_FRAME = 9;
  static constexpr int CLOSED_FRAME = 14;
  static constexpr const char* SHOW_LABEL = "showGrowStart";
  static constexpr const char* CLOSE_LABEL = "closeGrowStart";

  GrowStartPop(std::shared_ptr<rt::MovieClip> card, std::weak_ptr<MyClickManager> clicks,
               std::function<void(const std::string&)> playSE);
  ~GrowStartPop();

  void setClickEvent();
  void _remove();
  void startShowAnimation();
  void startRapidShowAnimation();
  void showWaiting();
  void startCloseAnimation();
  void onCloseButton();
  int play_loop();

  int animationStatus = NONE;
  int passedAnimation = 0;
  std::shared_ptr<rt::MovieClip> card, _in;
  std::shared_ptr<rt::DisplayObject> okButton;

 private:
  void setOkLive(bool live);
  std::weak_ptr<MyClickManager> clicks_;
  std::function<void(const std::string&)> playSE_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
