#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "frame/PopUpBase.h"

// The away reward: what the bottle earned while the player was away, with one close button.
// The growing screen, the catalog and the album each hold one, but none opens it: the reward
// total of time away is never raised above 0.
//
//   _set(close)       opens it
//   _set_kingaku(n)   shows the amount with thousands separators ("1,234,567")
//   _play_loop_flg()  1 once, on the frame it has closed (after the close callback); else 0
class HouchiPop : public PopUpBase {
 public:
  static constexpr const char* SYMBOL = "HouchiPop";
  static constexpr int FLG_CLOSE = 1;

  explicit HouchiPop(PopUpContext ctx = context());

  void _set(std::function<void()> closeFunc) override;
  void _set_kingaku(double amount);

  // The amount's whole part, its digits grouped by threes; "0" for a value that is no number.
  static std::string kingakuText(double amount);

 protected:
  void _toClose(rt::MouseEvent&) override { _startClose(FLG_CLOSE); }
};
