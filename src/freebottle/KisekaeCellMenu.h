#pragma once

#include "platform/display/MovieClip.h"

// The name label shown over a tapped figure on the dress-up screen: the item's name. (A small
// label of this screen's own until the growing screen's item label is shared.)
class KisekaeCellMenu : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "KisekaeCellMenu";
  KisekaeCellMenu();
  void _set_stat(int slot, int kind, int no);
  void _remove() {}
  int shownKind = 0, shownNo = 0;

 protected:
  void onConstruct() override;
};
