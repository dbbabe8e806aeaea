#include "state/OrderListManager.h"

#include <algorithm>
#include <cmath>

#include "state/Pro.h"
#include "state/ProText.h"

namespace {

constexpr int kMaxPlaces = 10;  // at most ten different flowers and ten different objects

// Item number of an "n_c" reference of the given kind, 0 when it names none.
int neededNumber(const std::string& ref, int kind) {
  int no = protext::leadingInt(protext::split(ref, '_')[0]);
  return RuleConstants::isItem(kind, no) ? no : 0;
}

// Kind and number of a "k_n" reference; (0, 0) when it names no item.
std::pair<int, int> itemRef(const std::string& ref) {
  std::vector<std::string> parts = protext::split(ref, '_');
  int kind = protext::leadingInt(parts[0]);
  int no = parts.size() > 1 ? protext::leadingInt(parts[1]) : 0;
  if (!RuleConstants::isItem(kind, no)) return {0, 0};
  return {kind, no};
}

const ProCell& cellAt(const ProRow& row, int column) {
  static const ProCell empty;
  return static_cast<size_t>(column) < row.size() ? row[column] : empty;
}

}  // namespace

OrderListManager::OrderListManager(const ProRow& row) {
  if (row.size() <= 1) return;

  title = cellAt(row, Pro::ORDER_NO_NAME).text();
  double t = protext::toNumber(cellAt(row, Pro::ORDER_NO_GET_SEICHO_TIME).text());
  // A growth target that is no number or negative would never be reached or compared.
  get_seichou_time = std::isfinite(t) && t > 0 ? t : 0;
  get_money = get_seichou_time;
  skinNo = std::clamp(protext::leadingInt(cellAt(row, Pro::ORDER_NO_DIFFICULTY).text()), 1,
                      RuleConstants::MAX_SKIN_COUNT);

  auto places = [](const ProCell& cell, int kind) {
    std::vector<int> numbers;
    std::vector<std::string> entries = cell.entries();
    for (size_t j = 1; j < entries.size() && numbers.size() < kMaxPlaces; ++j) {
      numbers.push_back(neededNumber(entries[j], kind));
    }
    return numbers;
  };
  std::vector<int> flowers =
      places(cellAt(row, Pro::ORDER_NO_NECESSARY_FLOWER), RuleConstants::FRAME_PLANT_FLOWER);
  std::vector<int> objects =
      places(cellAt(row, Pro::ORDER_NO_NECESSARY_OBJ), RuleConstants::FRAME_OBJ);
  // The tree cell is a single reference; a comma in it is read as its first entry.
  std::vector<std::string> treeEntries = cellAt(row, Pro::ORDER_NO_NECESSARY_WOOD).entries();
  int tree = neededNumber(treeEntries[1], RuleConstants::FRAME_PLANT_WOOD);

  if (tree != 0) {
    used_shurui_list.push_back(RuleConstants::FRAME_PLANT_WOOD);
    used_pattern_list.push_back(tree);
  }
  for (int no : flowers) {
    if (no > 0) {
      used_shurui_list.push_back(RuleConstants::FRAME_PLANT_FLOWER);
      used_pattern_list.push_back(no);
    }
  }
  for (int no : objects) {
    if (no > 0) {
      used_shurui_list.push_back(RuleConstants::FRAME_OBJ);
      used_pattern_list.push_back(no);
    }
  }

  std::vector<std::string> rewards = cellAt(row, Pro::ORDER_NO_GET_OBJ).entries();
  for (size_t j = 1; j < rewards.size(); ++j) {
    auto [kind, no] = itemRef(rewards[j]);
    get_obj_shuruis.push_back(kind);
    get_obj_patterns.push_back(no);
  }

  // Entries beyond the tenth are ignored; missing ones leave their slots empty.
  std::vector<std::string> layout = cellAt(row, Pro::ORDER_NO_POSITION).entries();
  for (size_t i = 1; i < layout.size() && i <= RuleConstants::TERRARIUM_SET_MAX; ++i) {
    auto [kind, no] = itemRef(layout[i]);
    position_shuruis[i] = kind;
    position_patterns[i] = no;
  }
}

OrderListManager OrderListManager::forOrder(const Pro& pro, int orderNo) {
  return OrderListManager(pro.orderRow(orderNo));
}
