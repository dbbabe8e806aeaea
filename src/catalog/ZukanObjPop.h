#pragma once

#include <memory>

#include "frame/PopUpBase.h"

namespace rt {
class TextField;
}

// The picture-book card of an object: its name and picture on a stand of the series of the page
// it was opened from. _play_loop_flg answers 1 on the frame its closing ends.
class ZukanObjPop : public PopUpBase {
 public:
  static constexpr const char* SYMBOL = "ZukanObjPop";

  ZukanObjPop();

  void _set(std::function<void()> closeFunc) override;
  void _set2(int series, int no);

  int bottle_no = 0;

  std::shared_ptr<rt::MovieClip> picture() const { return obj_mc; }
  std::shared_ptr<rt::MovieClip> stand() const { return objStand; }
  std::shared_ptr<rt::TextField> nameText() const { return _namae; }

 protected:
  void onConstruct() override;
  void _toClose(rt::MouseEvent& e) override;

 private:
  std::shared_ptr<rt::MovieClip> in_;
  std::shared_ptr<rt::DisplayObject> toClose;
  std::shared_ptr<rt::TextField> _namae;
  std::shared_ptr<rt::MovieClip> obj_mc, objStand;
};
