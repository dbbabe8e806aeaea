#pragma once

#include <array>
#include <memory>
#include <string>

#include "frame/PopUpBase.h"

namespace rt {
class BitmapData;
class MovieClip;
}  // namespace rt
class TerrariumALL;

// The order dialog of the catalog and of the opening: shows one order (its bottle at rank 1, its
// title, number and series icon) and starts it; in its discard form it asks whether to give up
// the growing order for the shown one and answers 1 when the player proceeds.
//
// startLastSelectedBottle is the one place an order starts: it writes the new growing order into
// the game record (nothing flushed: the screen left saves), arms the growing screen's put-down,
// moves the tutorial from 0 to 1 on the very first start and changes to the growing screen,
// without ads on that first start.
class GrowPop : public PopUpBase {
 public:
  static constexpr const char* SYMBOL = "GrowPop";
  // The off-screen drawing clip of the order pictures, when the scene hands in none.
  static constexpr const char* BIG_BOTTLES_SYMBOL = "OpBigBottles";

  GrowPop();

  void switchMode(bool isDiscard = false);
  void _set(std::function<void()> closeFunc) override;
  // Fills the dialog with order N (1..50).
  void setWithPicture(int orderNo);
  // _play_loop_flg: 1 once when the discard form has closed after the player proceeded, else 0.
  void startLastSelectedBottle();
  void needCreateBottleImages(int series, int index);

  // The owning scene's off-screen drawing clip; its pictureOrigin holds the bottle display (made
  // there on first use when the art has none).
  void setBigBottles(std::shared_ptr<rt::MovieClip> clip);

  int orderNo = 1;
  int bottleNo = 1;
  bool discardMode = false;
  double bottleWidth = 0, bottleHeight = 0;
  // Pictures by [series][index], rank 1; made on first show, kept as long as the dialog.
  std::array<std::array<std::shared_ptr<rt::BitmapData>, 11>, 6> bottleImageList{};

 protected:
  void onConstruct() override;
  void _toClose(rt::MouseEvent& e) override;

 private:
  void onGrowStartButton(rt::MouseEvent& e);
  std::shared_ptr<TerrariumALL> bottleDisplay();

  std::shared_ptr<rt::MovieClip> in_;
  std::shared_ptr<rt::DisplayObject> pictureAria_;
  std::shared_ptr<rt::DisplayObject> closeButton_, nextButton_;
  std::shared_ptr<rt::MovieClip> bigBottles_;
};
