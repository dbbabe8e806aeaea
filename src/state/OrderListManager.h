#pragma once

#include <array>
#include <string>
#include <vector>

#include "state/ProCell.h"
#include "state/RuleConstants.h"

class Pro;

// The decoded view of one order row, made afresh at every use. Item references that name no
// existing item (kind outside 1..3, number outside its kind) decode as empty, so readers can
// index the item tables and icon frames with what they get.
class OrderListManager {
 public:
  using SlotList = std::array<int, RuleConstants::TERRARIUM_SET_MAX + 1>;

  // The empty view (no order grows).
  OrderListManager() = default;
  // The view of an untyped order row; a row without cells gives the empty view.
  explicit OrderListManager(const ProRow& row);
  // The view of order number 1..50; any other number gives the empty view.
  static OrderListManager forOrder(const Pro& pro, int orderNo);

  // Number of rewards (entries after element 0 of the reward lists).
  int rewardCount() const { return static_cast<int>(get_obj_shuruis.size()) - 1; }

  std::string title;
  double get_seichou_time = 0;  // growth-seconds needed for each rank-up
  double get_money = 0;         // the same value
  int skinNo = 1;               // 1..MAX_SKIN_COUNT
  // Rewards, 1-based (element 0 is 0): kind and item number of each.
  std::vector<int> get_obj_shuruis{0};
  std::vector<int> get_obj_patterns{0};
  // Kind and item number of slots 1..10; 0 for an empty slot.
  SlotList position_shuruis{};
  SlotList position_patterns{};
  // Needed items from position 0: the tree, then the flowers, then the objects; one entry per
  // item whatever its count.
  std::vector<int> used_shurui_list;
  std::vector<int> used_pattern_list;
};
