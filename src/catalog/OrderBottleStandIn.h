#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"

class OrderListManager;
class Pro;

// A plain bottle display for the catalog's order pictures, standing in for the growing screen's
// bottle display until that one is shared: the glass of a kind with each filled slot's item at a
// rank at the kind's slot positions, stacked by y under the front glass. It keeps the calls the
// pictures need: build once with _set_variable_arr, refill with _terrarium_reload_avalable.
class OrderBottleStandIn : public rt::Sprite {
 public:
  explicit OrderBottleStandIn(std::weak_ptr<Pro> pro);

  void _set_variable_arr(const OrderListManager& order, int kind, int rank);
  void _terrarium_reload_avalable(const OrderListManager& order, int kind, int rank);

  // The symbol of an item's figure: trees and flowers at a rank 1..5, objects as they are;
  // empty for anything that names no item.
  static std::string figureSymbol(int kind, int no, int rank);

  bool canReload = false;
  int nowFrame = 0;

 private:
  void rebuild(const OrderListManager& order, int kind, int rank);
  std::weak_ptr<Pro> pro_;
};
