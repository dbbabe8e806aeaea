#pragma once

#include <array>
#include <functional>

// The game clock's wetness rules as plain functions over (wet level, seconds left), so that each
// can be checked as a table. `duration(level)` gives the full seconds of a wet level 1..4.
namespace gameclock {

using Duration = std::function<double(int level)>;

struct Wetness {
  int level = 1;  // 1..4
  double seconds = 0;
  int step = 0;  // -1 dropped a level, +1 rose a level, 0 stayed
};

// Adds d seconds (negative wears down): one level step at most. Going below 0 drops a level
// (to its full duration; level 1 stops at 0); going past the full duration rises a level
// (carrying the excess; level 4 is held at its full duration).
Wetness addWet(int level, double seconds, double d, const Duration& duration);

// Time away spent on the wetness from the level down: first the seconds left, then the full
// duration of each lower level; level 1 takes what is left and ends dry.
struct WalkDown {
  int level = 1;
  double seconds = 0;
  std::array<double, 5> perLevel{};  // seconds spent at each level 1..4
};
WalkDown walkDown(int level, double seconds, double away, const Duration& duration);

// Growth-seconds earned by time spent at each level, at the level rates (element 1..4).
double growthOf(const std::array<double, 5>& perLevel, const std::array<double, 5>& rates);

// One tick: whole seconds elapsed since the base with the carried remainder.
struct Tick {
  bool rebase = false;  // move the base to now
  double seconds = 0;   // whole seconds to apply
  double carry = 0;     // remainder carried to the next tick
};
// A base later than now (the device clock was set back) re-bases at once, so growth resumes
// with the next second instead of waiting for the clock to pass the old base.
Tick tick(double now, double base, double carry);

}  // namespace gameclock
