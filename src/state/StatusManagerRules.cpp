/*
 * Does the game clock's arithmetic without keeping state. tick cuts elapsed milliseconds into
 * whole seconds, addWet applies a change to the wetness, and walkDown with growthOf covers a long
 * absence in one pass.
 */
#include "state/StatusManagerRules.h"

#include <algorithm>
#include <cmath>

namespace gameclock {

namespace {
constexpr int TOP = 4;
constexpr double MS = 1000;
}  // namespace

Wetness addWet(int level, double seconds, double d, const Duration& duration) {
  Wetness w{std::clamp(level, 1, TOP), seconds, 0};
  if (!std::isfinite(d)) return w;
  w.seconds += d;
  if (w.seconds < 0) {
    if (w.level == 1) {
      w.seconds = 0;
    } else {
      // What went below zero is dropped, not spent on the lower level.
      w.level -= 1;
      w.seconds = duration(w.level);
      w.step = -1;
    }
    return w;
  }
  const double full = duration(w.level);
  if (w.seconds > full) {
    if (w.level >= TOP) {
      w.seconds = full;
    } else {
      // The excess carries upward: 590 + 30 against a full time of 600 leaves 20 seconds at the
      // next level.
      w.seconds -= full;
      w.level += 1;
      w.step = 1;
    }
  }
  return w;
}

WalkDown walkDown(int level, double seconds, double away, const Duration& duration) {
  WalkDown r;
  int lv = std::clamp(level, 1, TOP);
  double wet = std::max(seconds, 0.0);
  double a = std::isfinite(away) ? std::max(away, 0.0) : 0.0;
  // With 100 s left at level 3, 250 s away and 120 s for level 2, levels 3, 2 and 1 receive 100,
  // 120 and 30 s.
  for (int i = lv; i >= 1; --i) {
    if (wet >= a) {
      r.perLevel[i] = a;
      wet -= a;
      break;
    }
    if (i == 1) {
      r.perLevel[1] = a;
      wet = 0;
      break;
    }
    r.perLevel[i] = wet;
    a -= wet;
    wet = duration(i - 1);
    lv = i - 1;
  }
  r.level = lv;
  r.seconds = wet;
  return r;
}

double growthOf(const std::array<double, 5>& perLevel, const std::array<double, 5>& rates) {
  double g = 0;
  for (int i = 1; i <= TOP; ++i) g += perLevel[i] * rates[i];
  return g;
}

Tick tick(double now, double base, double carry) {
  Tick t;
  const double e = now + carry - base;
  if (e < 0) {
    t.rebase = true;
    return t;
  }
  if (e < MS) {
    // The base stays put, so adding the elapsed part to the carry would count it twice.
    t.carry = carry;
    return t;
  }
  t.rebase = true;
  t.seconds = std::floor(e / MS);
  // Base 10,000, now 12,300 and carry 900 give 3 seconds and a carry of 200.
  t.carry = e - MS * t.seconds;
  return t;
}

}  // namespace gameclock
