#pragma once

// The rules of placing, moving and removing items in a free bottle's ten slots, over a plain
// value of the slots, so the edit panel and the dress-up screen only ask them.
//
// Slot 1 takes the tree; slots 2 to 10 take flowers and objects alike. Placing: a list item is
// chosen while the bottle has room for its kind; each tap on a shown marker puts it into that
// empty slot and plays a placement effect, during which further taps are ignored; when the kind
// has no room left the choice ends by itself (a tree therefore always ends it). Moving: a
// flower or object goes from its slot to another of slots 2 to 10 and the two slots change
// places; onto its own slot the move just ends. Removing empties the slot.

#include <array>
#include <cstddef>

#include "state/RuleConstants.h"

namespace secchi {

constexpr int SLOT_COUNT = RuleConstants::TERRARIUM_SET_MAX;
constexpr int TREE_SLOT = 1;

// One slot's item as the figures hold it: kind 1 tree, 2 flower, 3 object, 4 none.
struct Item {
  int kind = RuleConstants::FRAME_NONE;
  int no = 0;

  // Anything that names no known item is the empty slot.
  static Item of(int kind, int no);
  bool empty() const { return !RuleConstants::isItem(kind, no); }
  bool operator==(const Item&) const = default;
};

// Slots 1..10 (element 0 unused).
struct Slots {
  std::array<Item, SLOT_COUNT + 1> at{};

  Item& operator[](int slot) { return at[static_cast<size_t>(slot)]; }
  const Item& operator[](int slot) const { return at[static_cast<size_t>(slot)]; }
  bool holds(int slot) const { return valid(slot) && !(*this)[slot].empty(); }
  static bool valid(int slot) { return slot >= 1 && slot <= SLOT_COUNT; }
};

// Whether `slot` may hold an item of `kind`.
bool takes(int slot, int kind);
// A tree needs slot 1 empty, a flower or an object one of slots 2 to 10.
bool hasRoom(const Slots& slots, int kind);
// The markers shown while an item of `kind` waits to be placed (or moved): the empty slots
// that take it. Element 0 unused.
std::array<bool, SLOT_COUNT + 1> markersFor(const Slots& slots, int kind);

// What a marker tap did while placing.
enum class PlaceTap {
  Ignored,     // no choice, an effect still running, or a slot that cannot take the item
  Placed,      // placed; the choice stays for the next empty slot
  PlacedLast,  // placed, and the kind has no room left: the choice has ended
};

// The placing side of the edit panel: the chosen list item and the running effect.
struct Placing {
  Item chosen;
  bool armed = false;          // a chosen item waits for a marker
  bool effectRunning = false;  // the placement effect of the last tap still plays

  // Arms placing for `item` when the bottle has room for it; false (nothing armed) otherwise.
  bool choose(const Slots& slots, Item item);
  // Drops the choice; a running effect runs on.
  void cancel() {
    chosen = Item{};
    armed = false;
  }
  PlaceTap tap(Slots& slots, int slot);
  void effectEnded() { effectRunning = false; }
};

enum class MoveTap {
  Ended,    // onto its own slot: nothing changes, the move is over
  Pending,  // both slots empty: nothing happens and the move stays pending
  Refused,  // a tree, or a slot that cannot take what would land in it
  Moved,    // the two slots changed places
};

// Moves the item of slot `from` to slot `to`.
MoveTap move(Slots& slots, int from, int to);
// Empties the slot; false when it held nothing.
bool remove(Slots& slots, int slot);

}  // namespace secchi
