#pragma once

#include <functional>

#include "frame/PopUpBase.h"

// The tutorial note shown once, when the very first order's bottle has been put down. It
// reports 1 on the frame it has closed.
class ManualGSummaryPop : public PopUpBase {
 public:
  static constexpr const char* SYMBOL = "ManualGSummaryPop";
  static constexpr int FLG_PLAY = 1;
  static constexpr int FLG_CLOSE = 2;

  explicit ManualGSummaryPop(PopUpContext ctx = context());

  void _set(std::function<void()> closeFunc) override;

  std::shared_ptr<rt::DisplayObject> closeButton() const;

 protected:
  void _toClose(rt::MouseEvent&) override { _startClose(FLG_PLAY); }
};
