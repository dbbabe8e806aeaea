#pragma once

// The card of one free bottle: its background and the bottle itself with its number, and the
// buttons edit, view, share and close. Edit and view leave the card open and answer 1 once per
// tap from _play_loop_flg, having told Pro which mode the dress-up screen opens in; share sends
// the card's picture of the bottle (also left in Pro for the dress-up screen's own share).
//
// _in holds toClose, toEdit, toView and toTwitter; _in_bottle holds bottleBack (frames 1..15
// the backgrounds), _terrarium (a bottle display), numberText and the share frame tweetDummy
// (bottleBack and picture_aria), which is drawn into the share picture and otherwise hidden.

#include <memory>

#include "frame/PopUpBase.h"

class TerrariumALL;
namespace rt {
class BitmapData;
}

class EditBottlePop : public PopUpBase {
 public:
  static constexpr const char* SYMBOL = "EditBottlePop";
  static constexpr int NON = 0;
  static constexpr int CREATE_BUTTON = 1;  // edit
  static constexpr int VIEW_BUTTON = 2;

  EditBottlePop();

  void _set(std::function<void()> closeFunc) override;
  // Fills the card for bottle `bottle` (1..100) with the album's picture of it; refreshes an
  // open card.
  void _set_bottle(const std::shared_ptr<rt::BitmapData>& picture, int bottle);

  // The buttons' taps, as their handlers run them.
  void onEditButton();
  void onViewButton();
  void onTweetButton();
  // Forgets a press the owner has not taken yet: a tap that reached the card while the
  // dress-up screen was being pushed must not push it again after the return.
  void forgetPress() { selectedButton = NON; }

  std::shared_ptr<rt::DisplayObject> button(const char* name) const;
  std::shared_ptr<rt::DisplayObjectContainer> bottlePart() const;
  std::shared_ptr<TerrariumALL> terrarium() const;
  int bottleNo() const { return bottle_; }

  int selectedButton = NON;
  std::shared_ptr<rt::BitmapData> tweetBitmapdata;

 protected:
  void onConstruct() override;
  void _toClose(rt::MouseEvent&) override { _startClose(0); }
  int _openLoop() override;

 private:
  std::shared_ptr<rt::MovieClip> in_;
  int bottle_ = 0;
};
