#pragma once

class Main;

// Writes of the game record that end the growing order, shared by the discard and the
// completion of an order. Nothing is flushed: the catalog's save point stores it.
namespace orderrecord {

// No order grows any more: `order_lv` 1, `order_no` 0, `order_seicho_point` 0, and the game
// clock reloaded for no order, so that it neither keeps counting growth for the order that
// ended nor stores that growth as `order_seicho_point` of no order at the next save point.
void endGrowingOrder(Main& m);

}  // namespace orderrecord
