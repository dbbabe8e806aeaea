#pragma once

#include <utility>
#include <vector>

#include "platform/store/Value.h"

class OrderListManager;

// Rules the catalog's dialogs share, as plain functions over the values they read.
namespace catalogrules {

// The tutorial stage of the main store's `tutorial_flg`, read as outside input: 0 before the
// first order, 1 and 2 on the growing screen's first visit, 3 once an order was completed. A
// value that is no number reads as 0; numbers outside 0..3 are clamped (a stage above 3 counts
// as finished, one below 0 as not begun).
int tutorialStage(const rt::Value& mainData);

// At most this many reward items show.
inline constexpr int MAX_REWARD_ICONS = 4;

// The rewards of an order that name an item (kind 1..3 with a number of that kind), in table
// order, the first MAX_REWARD_ICONS of them: kind and number of each.
std::vector<std::pair<int, int>> rewardItems(const OrderListManager& order);

// The x of each reward icon for 1..4 items around the centre 324, icons `iconWidth` wide;
// element [count][i] for icon i (1-based, element 0 unused).
using IconPositions = std::vector<std::vector<double>>;
IconPositions iconPositionsX(double iconWidth);

}  // namespace catalogrules
