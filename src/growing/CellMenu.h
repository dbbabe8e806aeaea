#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "frame/PopUpBase.h"

namespace rt {
class BitmapData;
}

// The label that names the item in a tapped bottle slot, with its icon. The growing screen and
// the dress-up screen fill it, show it, move it and hide it; it is never opened as a dialog and
// nothing on it leads anywhere. Its own frames: 1 a tree or flower below rank 5, 2 a tree or
// flower once the growing order is at rank 5, 3 an object.
class CellMenu : public PopUpBase {
 public:
  static constexpr const char* SYMBOL = "CellMenu";
  static constexpr int BUTTON_NONE = 0;

  explicit CellMenu(PopUpContext ctx = context());

  void _set_stat(int slot, int kind, int item);
  // Drops the small digit pictures it holds; the label stays usable.
  void _remove() override;
  int _play_loop_flg() override { return BUTTON_NONE; }

  bool holdsDigits() const { return !digits_.empty(); }

 protected:
  void onConstruct() override;

 private:
  std::vector<std::shared_ptr<rt::BitmapData>> digits_;
};
