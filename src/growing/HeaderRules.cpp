/*
 * Turns rank, points and seconds into the bar's frames, percentages and texts, without any state.
 * Inputs are clamped before use, so stored values out of range or not finite still give something
 * to show.
 */
#include "growing/HeaderRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frame/KUtil.h"
#include "state/RuleConstants.h"

namespace headerrules {

namespace {

int64_t ceilSeconds(double s) {
  // The negated test also catches NaN, and the cap keeps an infinite or huge value within int64_t
  // for the cast.
  if (!(s > 0)) return 0;
  return static_cast<int64_t>(std::ceil(std::min(s, 1e15)));
}

}  // namespace

double progress(double points, double target) {
  if (!(target > 0) || !std::isfinite(points)) return 0;
  return std::clamp(points / target, 0.0, 1.0);
}

Gauge growthGauge(int rank, double p) {
  p = std::isfinite(p) ? std::clamp(p, 0.0, 1.0) : 0.0;
  Gauge g;
  switch (rank) {
    case 1: {
      // At p = 0.01 plain rounding down would give frame 0 and 0%; raised to 0.08 it gives frame 1
      // and 2%.
      const double q = (p > 0 && p < 0.08) ? 0.08 : p;
      g.frame = static_cast<int>(std::floor(q * 19));
      g.percent = static_cast<int>(std::floor(q * 25));
      return g;
    }
    case 2:
      // A full step ends on the next rank's first frame (19 + 21 = 40), so the gauge does not jump
      // at a rank-up.
      g.frame = 19 + static_cast<int>(std::floor(p * 21));
      break;
    case 3:
      g.frame = 40 + static_cast<int>(std::floor(p * 21));
      break;
    case 4:
      g.frame = 61 + static_cast<int>(std::floor(p * 19));
      break;
    default:
      return {SEICHOU_MAX, 100};
  }
  g.percent = (rank - 1) * 25 + static_cast<int>(std::floor(p * 25));
  return g;
}

std::string timeToGrowText(int rank, double secondsLeft) {
  if (rank >= RuleConstants::PLANT_RANK_MAX) return "完成啦！";
  const double t = std::isfinite(secondsLeft) ? std::max(0.0, secondsLeft) : 0.0;
  if (t > 0) return "距离成长 " + KUtil::_time_format(ceilSeconds(t));
  return "可以成长啦";
}

std::string totalTimeText(int rank, double secondsLeft, double secondsPerRank) {
  double total = 0;
  if (rank < RuleConstants::PLANT_RANK_MAX) {
    const double t = std::isfinite(secondsLeft) ? std::max(0.0, secondsLeft) : 0.0;
    const double s = std::isfinite(secondsPerRank) ? std::max(0.0, secondsPerRank) : 0.0;
    // Rank 2 with 100 seconds left and 600 per rank gives 100 + 600 * 2 = 1300.
    total = t + s * (4 - std::max(rank, 0));
  }
  return "(还差" + KUtil::_total_time_format(ceilSeconds(total)) + ")";
}

int shownSecond(double secondsLeft) {
  if (!(secondsLeft > 0)) return 0;
  return static_cast<int>(std::fmod(std::floor(std::min(secondsLeft, 1e15)), 60.0));
}

int fallLength(double rate, int clipFrames) {
  if (!(rate > 0)) return 0;
  // A rate of 0.5 with a 10-frame clip gives 40 - 10 - 5 = 25; a high rate can make this negative.
  return static_cast<int>(std::floor(20 / rate)) - clipFrames - 5;
}

int carriedFrames(int passed, int oldLen, int newLen) {
  if (oldLen <= 0 || newLen <= 0) return 0;
  // 10 frames into a fall of 30 become 20 in a fall of 60.
  const double fraction = std::clamp(double(passed) / oldLen, 0.0, 1.0);
  return static_cast<int>(std::floor(newLen * fraction));
}

}  // namespace headerrules
