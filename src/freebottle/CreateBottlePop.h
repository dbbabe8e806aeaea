#pragma once

// The create dialog of the album: the player picks one of the five glass kinds (forest, seaside,
// Japanese garden, desert, snow) for an empty slot and taps Create, which stays greyed and off
// until a kind is picked in this opening. _play_loop_flg answers 1 on the frame a closing by
// Create ends (after the close callback), 0 otherwise; the chosen kind stays readable after.
//
// _in holds icon1..icon5 (icon k on frame k, with its chosen mark _select), toClose and
// toCreate.

#include <array>
#include <memory>

#include "frame/PopUpBase.h"

class CreateBottlePop : public PopUpBase {
 public:
  static constexpr const char* SYMBOL = "CreateBottlePop";
  static constexpr int KIND_COUNT = 5;
  static constexpr double GREYED = -0.5;

  CreateBottlePop();

  void _set(std::function<void()> closeFunc) override;
  // The chosen glass kind (1..5), 0 while none has been chosen since the last _set.
  int _selectedBottleNo() const { return selectedIconNo; }

  // The icons' and the create button's taps, as their handlers run them.
  void onBottleIcon(int kind);
  void onCreateButton();

  std::shared_ptr<rt::MovieClip> inner() const { return in_; }
  std::shared_ptr<rt::MovieClip> icon(int kind) const;
  std::shared_ptr<rt::DisplayObject> button(const char* name) const;

  int selectedIconNo = 0;
  bool isCreate = false;

 protected:
  void onConstruct() override;
  void _toClose(rt::MouseEvent&) override { _startClose(0); }
  void _onOpened() override;
  void _onClosed() override { isCreate = false; }

 private:
  void setCreateLive(bool live);

  std::shared_ptr<rt::MovieClip> in_;
  std::array<std::shared_ptr<rt::MovieClip>, KIND_COUNT + 1> icons_{};
};
