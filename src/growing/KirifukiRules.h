#pragma once

#include "state/RuleConstants.h"

// The sprayer's water as plain functions of one stored time: the game-clock ms at which it is
// full again. It holds 200 sprays and regains one every 9 s, so the debt at any moment is
// whole 9-second steps between now and that time.
namespace kirifukirules {

constexpr int SUIRYOU_MAX = 200;
constexpr double PLUS_MS = RuleConstants::SUIRYOU_PLUS_MS;  // one spray's refill
constexpr int WET_GAUGE_MAX = 20;
constexpr int SUIRYOU_LENGTH = 100;
// Sprays add this share of the wet level's full duration.
constexpr int SPRAYS_PER_LEVEL = 22;

// The full-at time no later than a completely empty sprayer would need from now: a clock set
// back cannot leave the sprayer owing more than its capacity.
double clampFullTime(double fullTime, double now);
// Whole sprays owed at `now` (cut toward zero; 0 or negative when full).
int owed(double fullTime, double now);
// Sprays that can still be sprayed.
int leftForSpray(int owed);

struct Spray {
  bool sprayed = false;
  double fullTime = 0;  // the new full-at time
};
// One spray at `now`: refused when none is left, else the full-at time moves 9 s on (from now
// when it was already past).
Spray spray(double fullTime, double now);
// Seconds of wetness one spray adds at a level of `fullDuration` seconds.
double wetPerSpray(double fullDuration);

struct WaterView {
  int kaisu = SUIRYOU_MAX;  // sprays shown
  int min = 0;              // minutes until full
  int gauge = SUIRYOU_LENGTH;
};
WaterView waterView(int owed);

struct WetView {
  int level = 1;      // 1..4, the frame of the level's name
  int percent = 20;   // growth rate in percent
  int barFrame = 0;   // 0..20 of the level's gauge
  int backLevel = 0;  // the full gauge behind it (the level below), 0 for none
};
WetView wetView(int storedLevel, double secondsLeft, double fullDuration);

}  // namespace kirifukirules
