#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"

class Main;
class SandClockAnimation;
namespace rt {
class Bitmap;
class Sprite;
}  // namespace rt

// The top bar of the growing screen, the catalog, the album and the dress-up screen: the growing
// order's name and series icon, the growth time left to the next rank and to completion, the
// growth gauge over the five ranks with its light-and-flash when a rank is ready, the hourglass,
// the screen's heading, and the app-wall, how-to-play and settings buttons. It reads the stored
// game state and the clock and changes nothing; its screen steps it every frame.
class Header : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "Header";
  using TapHandler = std::function<void(rt::MouseEvent&)>;

  static constexpr int NO_ANIMATION = 0;
  static constexpr int LIGHTING_ANIMATION = 1;
  static constexpr int FLASHING_ANIMATION = 2;
  static constexpr int FINISH_ANIMATION = 3;
  static constexpr int timeInterval = 20;

  Header();
  ~Header() override;

  // Wires the buttons (the app wall opens itself) and fills the time texts and the gauge.
  void _set(TapHandler video, TapHandler help, TapHandler setting);
  // Every frame; `force` refreshes texts, gauge and title at once.
  void _play_loop(bool force = false);
  void _update_ticket_cnt();
  void startBarAnimation(int level);
  void startBarAnimationForFlashing(int level);
  void finishBarAnimation();
  // 1 once the light-and-flash has run its course; polled by the growing screen.
  int play_loop_for_bar();
  void _remove();
  void _delete() {}

  bool isGrowing() const { return isGrowing_; }
  int barAnimationState() const { return barState_; }
  int shownGaugeFrame() const { return gaugeFrame_; }
  SandClockAnimation* sandClock() const { return sandClock_.get(); }

 protected:
  void onConstruct() override;

 private:
  std::shared_ptr<Main> app() const { return main_.lock(); }
  int orderNo() const;
  int orderRank() const;
  void fitToDisplay();
  void refreshTime();
  void refreshGauge();
  void refreshTitle();
  void showBar(int level, bool lighting);
  void registerButton(const std::string& name, TapHandler handler);

  std::weak_ptr<Main> main_;
  std::function<void(const std::string&)> playSE_;
  bool removed_ = false;
  bool isGrowing_ = false;
  int cnt_ = 0;
  int lastSecond_ = -1;
  bool isUpdateTime_ = false;
  int barState_ = NO_ANIMATION;
  int gaugeFrame_ = -1;
  std::unique_ptr<SandClockAnimation> sandClock_;
  std::shared_ptr<rt::MovieClip> barAnimation_;
};
