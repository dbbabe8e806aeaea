/*
 * Derives figure places and stacking order from a bottle kind's position table. Every read goes
 * through slotPoint, which bounds both kind and slot.
 */
#include "growing/BottleLayout.h"

#include <algorithm>
#include <numeric>

#include "state/Pro.h"

namespace bottle_layout {

int clampKind(int kind) {
  return std::clamp(kind, 1, MainConstants::TERRARIUM_LENGTH);
}

Point slotPoint(const Pro& pro, int kind, int slot) {
  const auto& table = pro.terrariumPos(clampKind(kind));
  // Slots count from 1, so row 0 is refused; with 11 rows, slot 10 is read and slot 11 gives (0,
  // 0).
  if (slot < 1 || static_cast<size_t>(slot) >= table.size()) return {};
  const auto& row = table[static_cast<size_t>(slot)];
  return {row.size() > 1 ? row[1] : 0, row.size() > 2 ? row[2] : 0};
}

Point figurePoint(const Pro& pro, int kind, int slot) {
  Point p = slotPoint(pro, kind, slot);
  // The drop applies to a missing slot too, which gives (0, 3).
  p.y += FIGURE_DROP;
  return p;
}

std::array<int, SLOTS + 1> stackOrder(const Pro& pro, int kind) {
  std::array<int, SLOTS + 1> order{};
  std::iota(order.begin() + 1, order.end(), 1);
  // With y values 40, 20, 20 for slots 1 to 3, the order starts 2, 3, 1.
  std::stable_sort(order.begin() + 1, order.end(), [&](int a, int b) {
    return slotPoint(pro, kind, a).y < slotPoint(pro, kind, b).y;
  });
  return order;
}

}  // namespace bottle_layout
