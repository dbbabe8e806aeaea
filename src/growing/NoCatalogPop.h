#pragma once

#include <functional>

#include "frame/PopUpBase.h"

// The notice the growing screen shows when the footer has refused the catalog or the album
// before the first order is completed. One close button; it reports nothing.
class NoCatalogPop : public PopUpBase {
 public:
  static constexpr const char* SYMBOL = "NoCatalogPop";

  explicit NoCatalogPop(PopUpContext ctx = context());

  void _set(std::function<void()> closeFunc) override;
  int _play_loop_flg() override;

  std::shared_ptr<rt::DisplayObject> closeButton() const;

 protected:
  void _toClose(rt::MouseEvent&) override { _startClose(0); }
};
