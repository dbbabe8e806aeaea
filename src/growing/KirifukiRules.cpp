/*
 * Sprayer arithmetic that keeps no state of its own: spray() caps the full-at time, turns it into
 * a debt with owed() and leftForSpray(), and returns a refusal or a later time. The two view
 * functions turn a debt or a wet level into the numbers and gauge frames to show.
 */
#include "growing/KirifukiRules.h"

#include <algorithm>
#include <cmath>

#include "state/Pro.h"

namespace kirifukirules {

double clampFullTime(double fullTime, double now) {
  // NaN or infinity becomes 0, which any positive clock reads as long past, so the sprayer counts
  // as full.
  if (!std::isfinite(fullTime)) return 0;
  return std::min(fullTime, now + SUIRYOU_MAX * PLUS_MS);
}

int owed(double fullTime, double now) {
  const double d = std::trunc((fullTime - now) / PLUS_MS);
  if (!std::isfinite(d)) return 0;
  return static_cast<int>(std::clamp(d, -1e9, 1e9));
}

int leftForSpray(int owed) {
  return SUIRYOU_MAX - std::clamp(owed, 0, SUIRYOU_MAX);
}

Spray spray(double fullTime, double now) {
  fullTime = clampFullTime(fullTime, now);
  // A part step is not yet a debt: a time 1,799,999 ms ahead owes 199 and still sprays, while
  // 1,800,000 ms owes 200 and is refused.
  if (leftForSpray(owed(fullTime, now)) <= 0) return {false, fullTime};
  return {true, (fullTime >= now ? fullTime : now) + PLUS_MS};
}

double wetPerSpray(double fullDuration) {
  if (!(fullDuration > 0) || !std::isfinite(fullDuration)) return 0;
  return std::floor(fullDuration) / SPRAYS_PER_LEVEL;
}

WaterView waterView(int owed) {
  if (owed <= 0) return {};
  WaterView v;
  v.kaisu = owed > SUIRYOU_MAX ? 1 : SUIRYOU_MAX - owed;
  const int missing = SUIRYOU_MAX - v.kaisu;
  // With 50 owed, 450,000 ms make 7.5 and show as 7 minutes; kaisu is then 150 and gauge 75.
  v.min = static_cast<int>(std::floor(missing * PLUS_MS / 60000));
  v.gauge = v.kaisu / 2;
  return v;
}

WetView wetView(int storedLevel, double secondsLeft, double fullDuration) {
  WetView v;
  v.level = std::clamp(storedLevel, 1, Pro::WET_MAX_LV);
  // The tiny addend keeps a product that lands just under a whole number, such as
  // 28.999999999999996, from being floored to 28.
  v.percent = static_cast<int>(std::floor(Pro::getValueChangedByWet(v.level) * 100 + 1e-9));
  double fill = 0;
  if (fullDuration > 0 && std::isfinite(fullDuration) && std::isfinite(secondsLeft))
    fill = std::clamp(secondsLeft / fullDuration, 0.0, 1.0);
  v.barFrame = static_cast<int>(std::floor(fill * WET_GAUGE_MAX));
  v.backLevel = v.level >= 2 ? v.level - 1 : 0;
  return v;
}

}  // namespace kirifukirules
