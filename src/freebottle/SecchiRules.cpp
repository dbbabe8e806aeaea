/*
 * Decides which items the slots accept and changes them for placing, moving and removing.
 * Everything rests on takes, which markersFor, hasRoom, tap and move consult, so a new kind of
 * item has to be admitted there first.
 */
#include "freebottle/SecchiRules.h"

#include <utility>

namespace secchi {

Item Item::of(int kind, int no) {
  if (!RuleConstants::isItem(kind, no)) return Item{};
  return Item{kind, no};
}

bool takes(int slot, int kind) {
  if (!Slots::valid(slot)) return false;
  if (kind == RuleConstants::FRAME_PLANT_WOOD) return slot == TREE_SLOT;
  if (kind == RuleConstants::FRAME_PLANT_FLOWER || kind == RuleConstants::FRAME_OBJ)
    return slot != TREE_SLOT;
  return false;
}

std::array<bool, SLOT_COUNT + 1> markersFor(const Slots& slots, int kind) {
  std::array<bool, SLOT_COUNT + 1> shown{};
  for (int s = 1; s <= SLOT_COUNT; ++s)
    shown[static_cast<size_t>(s)] = takes(s, kind) && !slots.holds(s);
  return shown;
}

bool hasRoom(const Slots& slots, int kind) {
  for (bool shown : markersFor(slots, kind))
    if (shown) return true;
  return false;
}

bool Placing::choose(const Slots& slots, Item item) {
  // Runs before the checks, so a refused choice also drops the earlier one.
  cancel();
  if (item.empty() || !hasRoom(slots, item.kind)) return false;
  chosen = item;
  armed = true;
  return true;
}

PlaceTap Placing::tap(Slots& slots, int slot) {
  // effectEnded must be called after each placement, or later taps stay ignored.
  if (effectRunning || !armed) return PlaceTap::Ignored;
  if (!takes(slot, chosen.kind) || slots.holds(slot)) return PlaceTap::Ignored;
  slots[slot] = chosen;
  effectRunning = true;
  // Checked after the slot is filled: a tree in slot 1 leaves no room and ends the choice at once.
  if (hasRoom(slots, chosen.kind)) return PlaceTap::Placed;
  cancel();
  return PlaceTap::PlacedLast;
}

MoveTap move(Slots& slots, int from, int to) {
  if (!Slots::valid(from) || !Slots::valid(to)) return MoveTap::Refused;
  if (from == to) return MoveTap::Ended;
  const Item s = slots[from];
  const Item t = slots[to];
  if (s.empty() && t.empty()) return MoveTap::Pending;
  // Both directions are checked because the slots swap: a flower in 5 cannot go to 1, nor can an
  // empty slot 1 draw it in.
  if (!s.empty() && !takes(to, s.kind)) return MoveTap::Refused;
  if (!t.empty() && !takes(from, t.kind)) return MoveTap::Refused;
  std::swap(slots[from], slots[to]);
  return MoveTap::Moved;
}

bool remove(Slots& slots, int slot) {
  if (!slots.holds(slot)) return false;
  slots[slot] = Item{};
  return true;
}

}  // namespace secchi
