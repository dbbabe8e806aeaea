#pragma once

#include <array>

#include "frame/MainConstants.h"

class Pro;

// Where the ten slots of each bottle kind stand, and how their figures stack. Plain rules over
// the position tables (terrarium1_pos .. terrarium5_pos: row i is slot i, columns x and y).
namespace bottle_layout {

inline constexpr int SLOTS = MainConstants::TERRARIUM_SET_MAX;
inline constexpr double FIGURE_DROP = 3;  // a figure stands this far below its slot point

struct Point {
  double x = 0, y = 0;
};

// A bottle kind held within 1..5 (stored kinds are outside input).
int clampKind(int kind);

// Slot i's point (the marker's place) in the kind frame; (0, 0) for a missing table cell.
Point slotPoint(const Pro& pro, int kind, int slot);
// Where slot i's figure stands: 3 px below its slot point.
Point figurePoint(const Pro& pro, int kind, int slot);

// Slots 1..10 from back to front: ascending y of their points, ties by slot number. Element 0
// is unused.
std::array<int, SLOTS + 1> stackOrder(const Pro& pro, int kind);

}  // namespace bottle_layout
