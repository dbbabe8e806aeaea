#pragma once

#include <functional>

#include "frame/PopUpBase.h"

// Shown after tickets bought a wetness-keep step: the wetness's duration before and after.
class KeepUpPop : public PopUpBase {
 public:
  static constexpr const char* SYMBOL = "KeepUpPop";

  explicit KeepUpPop(PopUpContext ctx = context());

  void _set(std::function<void()> closeFunc) override;
  int _play_loop_flg() override;

 protected:
  void _toClose(rt::MouseEvent&) override { _startClose(0); }
};
