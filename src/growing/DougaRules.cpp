/*
 * Pure sums on the arguments and the fixed rule values: nothing here reads the clock or the store,
 * so callers pass the time and the counts in.
 */
#include "growing/DougaRules.h"

#include <algorithm>
#include <cmath>

#include "state/Pro.h"

namespace dougarules {

double lastVideoTime(const rt::Value& stored, double now) {
  if (!stored.isNumber()) return 0;
  const double t = stored.asNumber();
  if (!std::isfinite(t) || t <= 0) return 0;
  return std::min(t, now);
}

bool rewritesStoredTime(const rt::Value& stored, double reading) {
  return reading > 0 && stored.isNumber() && stored.asNumber() > reading;
}

Wait videoWait(double now, double lastVideo) {
  const double remain = WAIT_MS - (now - lastVideo);
  // Negated so that a NaN remainder also counts as no wait. With 61,500 ms left the result is 1
  // minute and 1 second; rounding down shows 0:00 during the last second while over is still
  // false.
  if (!(remain > 0)) return {};
  const double seconds = std::min(remain, WAIT_MS) / 1000;
  Wait w;
  w.over = false;
  w.min = static_cast<int>(std::floor(seconds / 60));
  w.sec = static_cast<int>(std::floor(std::fmod(seconds, 60)));
  return w;
}

std::string twoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

int slotPrice(int freeBottleCount) {
  return Pro::getFreeBottlePrice(freeBottleCount);
}

bool canUseTicket(bool mistForm, int tickets, int freeBottleCount) {
  return tickets >= (mistForm ? MIST_PRICE : slotPrice(freeBottleCount));
}

bool canUseTicketForKeep(int tickets) {
  return tickets >= KEEP_PRICE;
}

int afterSpend(int tickets, int price) {
  return std::max(0, tickets - price);
}

int afterReward(int tickets) {
  return std::min(MAX_TICKET, std::max(0, tickets) + REWARD);
}

std::string keepPercent(int step) {
  step = std::clamp(step, 1, WET_MAX_KEEP_LV);
  // Rounded, not cut: a product that lands just under a whole number, such as 149.99, would
  // otherwise lose a percent.
  return std::to_string(static_cast<int>(std::lround(Pro::WET_KEEP_VALUE[step] * 100))) + "%";
}

}  // namespace dougarules
