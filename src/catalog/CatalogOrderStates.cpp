/*
 * Walks each series from its first place to its last and decides each order's state from its
 * progress and the completed orders already passed.
 */
#include "catalog/CatalogOrderStates.h"

#include "frame/MainConstants.h"
#include "state/CatalogStatus.h"
#include "state/Pro.h"

namespace orderstates {

std::vector<int> build(const std::function<int(int, int)>& progress, int growingOrder,
                       int& selected) {
  constexpr int per = MainConstants::COLLECTION_COUNT_MAX;
  std::vector<int> states(MainConstants::TERRARIUM_LENGTH * per + 1,
                          CatalogStatus::ORDER_NOT_SELECTED);
  for (int s = 1; s <= MainConstants::TERRARIUM_LENGTH; ++s) {
    // Only completed orders at lower places count toward a place's unlock.
    int completed = 0;
    for (int o = 1; o <= per; ++o) {
      const int n = per * (s - 1) + o;
      int& state = states[static_cast<size_t>(n)];
      // Completion is tested first: a completed order still stored as growing counts as completed
      // and leaves `selected` alone.
      if (progress(s, o) > 1) {
        state = CatalogStatus::ORDER_CLEARED;
        ++completed;
      } else if (n == growingOrder) {
        state = CatalogStatus::ORDER_SELECTED;
        selected = n;
      } else if (completed >= Pro::OPEN_CONDITION_COUNT[static_cast<size_t>(o)]) {
        // With places 1 and 3 completed and 2 growing, place 4 is tested against a count of 2.
        state = CatalogStatus::ORDER_CAN_SELECT;
      } else {
        state = CatalogStatus::ORDER_NOT_SELECTED;
      }
    }
  }
  return states;
}

}  // namespace orderstates
