#pragma once

// Codes shared by the book pages and their screens: page actions, handed out once per poll, and
// the state of each order.
class CatalogStatus {
 public:
  CatalogStatus() = delete;

  static constexpr int NO_ACTION = 0;
  static constexpr int SLIDE_PAGE = 1;
  static constexpr int JUMP_PAGE = 2;
  static constexpr int SELECT_ORDER = 3;
  static constexpr int DISCARD = 4;
  static constexpr int DISCARD_AND_NEW = 5;
  static constexpr int SELECTED_REWARD = 6;
  // Free-bottle album pages.
  static constexpr int CREATE = 7;
  static constexpr int EDIT = 8;
  static constexpr int EXTEND = 9;

  static constexpr int ORDER_SELECTED = 0;      // the order now growing
  static constexpr int ORDER_CAN_SELECT = 1;    // open
  static constexpr int ORDER_NOT_SELECTED = 2;  // locked
  static constexpr int ORDER_CLEARED = 3;       // completed
};
