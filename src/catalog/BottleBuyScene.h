#pragma once

#include <array>
#include <memory>

#include "frame/SceneBase.h"
#include "frame/SceneNames.h"

namespace rt {
class MouseEvent;
}
class GrowPop;

// The first-run opening: a guide talks one line per step while the player taps a closed box
// three times (each tap plays it to its next resting frame); the fourth tap, recognised by the
// box resting on its last frame, opens the book, and 28 frames later five series buttons are
// live. A series opens the order dialog on that series' first order; its start changes to the
// growing screen. Taps on the box are ignored while anything animates. Leaving the scene sets
// the clock's base and saves, so no time before the first order counts as time away.
class BottleBuyScene : public SceneBase {
 public:
  static constexpr const char* SCENE_NAME = SceneNames::BOTTLE_BUY;

  // Steps of the opening (animationStatus).
  static constexpr int NONE = 0;
  static constexpr int START_ANIMATION = 1;
  static constexpr int OP_ANIMATION = 2;
  static constexpr int TALK_ANIMATION = 3;
  static constexpr int OPEN_BOOK = 4;
  static constexpr int SELECT_BOTTLE = 5;
  // Dialog codes (_click_flg, _popup_flg).
  static constexpr int POPUP_NONE = 0;
  static constexpr int POPUP_GROW_POP = 1;
  // The box's last resting frame; a tap there opens the book.
  static constexpr int OP_BOX_LAST_FRAME = 16;
  // The frame of the balloon's entrance on which its line shows.
  static constexpr int TALK_TEXT_FRAME = 10;
  static constexpr int SERIES_COUNT = 5;

  BottleBuyScene();
  ~BottleBuyScene() override;

  void _start() override;
  void play_loop(rt::Event& e) override;
  void _remove() override;
  void _delete() override;
  void _taiki() override;

  int animationStatus = NONE;
  int passedTime = 0;
  int animationTime = 27;
  int selectedBottleNo = 1;
  int _click_flg = POPUP_NONE;
  int _popup_flg = POPUP_NONE;

  std::shared_ptr<GrowPop> growPop() const { return growPop_; }
  std::shared_ptr<rt::MovieClip> opBox() const { return opBox_; }
  std::shared_ptr<rt::DisplayObject> bottleButton(int series) const;

 protected:
  void onConstruct() override;

 private:
  void onOPBox(rt::MouseEvent& e);
  void onBottleButton(rt::MouseEvent& e);
  void _popup_close_function();
  void stepAnimation();
  void summonDialog();
  // The guide's next line, hidden until the balloon shows it.
  void nextLine();

  std::shared_ptr<rt::MovieClip> opBox_, frontPageAnimation_, talkAria_, talkText_, bigBottles_;
  std::shared_ptr<rt::DisplayObject> backPage_, selectBox_, talkMC_, tapMark_;
  std::array<std::shared_ptr<rt::DisplayObject>, SERIES_COUNT + 1> bottleButtons{};
  std::shared_ptr<GrowPop> growPop_;
};
