/*
 * Plain calculations on stored values, order tables and icon widths, which touch no screen and
 * keep no state.
 */
#include "catalog/CatalogRules.h"

#include "frame/MainConstants.h"
#include "state/OrderListManager.h"
#include "state/SaveDataKeys.h"

namespace catalogrules {

int tutorialStage(const rt::Value& mainData) {
  return savekeys::clampedInt(mainData.get("tutorial_flg"), 0, 3, 0);
}

std::vector<std::pair<int, int>> rewardItems(const OrderListManager& order) {
  std::vector<std::pair<int, int>> items;
  const size_t n = std::min(order.get_obj_shuruis.size(), order.get_obj_patterns.size());
  // Element 0 is skipped. The limit counts accepted items, so entries that name no item use up no
  // icon.
  for (size_t i = 1; i < n && items.size() < MAX_REWARD_ICONS; ++i) {
    const int kind = order.get_obj_shuruis[i];
    const int no = order.get_obj_patterns[i];
    if (MainConstants::isItem(kind, no)) items.emplace_back(kind, no);
  }
  return items;
}

// For w = 100 two icons get 264 and 384, three get 214, 324 and 434.
IconPositions iconPositionsX(double w) {
  constexpr double c = 324;
  return {
      {},
      {0, c},
      {0, c - w / 2 - 10, c + w / 2 + 10},
      {0, c - w - 10, c, c + w + 10},
      {0, c - 3 * w / 2 - 20, c - w / 2 - 10, c + w / 2 + 10, c + 3 * w / 2 + 20},
  };
}

}  // namespace catalogrules
