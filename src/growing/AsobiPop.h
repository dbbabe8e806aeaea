/*
 * Declares a paged pop-up whose state is one page number and one pending move, which the arrow
 * taps write and the loop step uses up.
 */
#pragma once

#include <functional>

#include "frame/PopUpBase.h"

// How to play: three pages turned with two arrows; it opens on page 1 every time.
class AsobiPop : public PopUpBase {
 public:
  static constexpr const char* SYMBOL = "AsobiPop";
  static constexpr int MAX_PAGE = 3;
  static constexpr int FLG_PLAY = 1;
  static constexpr int FLG_CLOSE = 2;
  static constexpr int MOVE_NONE = 0;
  static constexpr int MOVE_BACK = 1;
  static constexpr int MOVE_NEXT = 2;

  explicit AsobiPop(PopUpContext ctx = context());

  void _set(std::function<void()> closeFunc) override;
  int _play_loop_flg() override;

  int page() const { return page_; }
  // The name is relative to the _in clip: "arrow_left" finds "_in.arrow_left".
  std::shared_ptr<rt::DisplayObject> child(const char* name) const;

 protected:
  void _toClose(rt::MouseEvent&) override { _startClose(0); }
  int _openLoop() override;

 private:
  void showPage();

  int page_ = 1;
  // Holds one move, not a queue; a later tap replaces an earlier one.
  int move_ = MOVE_NONE;
};
