#pragma once

#include <memory>

#include "frame/PopUpBase.h"

class Main;

// Confirms the discard of the growing order: plainly, or (grow form, frame 2 of _in) in order to
// start the order shown in the order dialog. _play_loop_flg answers 2 once after a confirmed
// discard in the grow form, 1 after one in the plain form, else 0.
class DiscardPop : public PopUpBase {
 public:
  static constexpr const char* SYMBOL = "DiscardPop";
  static constexpr int RESULT_DISCARD = 1;
  static constexpr int RESULT_DISCARD_AND_GROW = 2;

  DiscardPop();

  void _set(std::function<void()> closeFunc) override;
  void setWithGrow(bool isGrowing);

  // What the opener does on a confirmed discard, in either form: the growing order ends and the
  // growth-ready alert is cleared, so the next order rings the bell again.
  static void discardGrowingOrder(Main& m);

  bool isGrow = false;
  bool isDiscard = false;

 protected:
  void onConstruct() override;
  void _toClose(rt::MouseEvent& e) override;
  void _onClosed() override;

 private:
  void onDiscardButton(rt::MouseEvent& e);

  std::shared_ptr<rt::MovieClip> in_;
};
