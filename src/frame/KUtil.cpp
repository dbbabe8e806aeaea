/*
 * Turns a count of seconds into Japanese duration text; both public methods share one formatter
 * and differ only in whether seconds follow the minutes once an hour is reached.
 */
#include "frame/KUtil.h"

namespace {

std::string twoDigits(int64_t n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string format(int64_t s, bool secondsAfterHours) {
  if (s < 0) s = 0;
  std::string text;
  bool hours = false;
  if (s >= 3600) {
    text = std::to_string(s / 3600) + "時間";
    s %= 3600;
    hours = true;
  }
  if (s >= 60) {
    // 3725 leaves 125 after the hour, so m is 2 and s becomes 5.
    int64_t m = s / 60;
    s %= 60;
    if (hours) {
      text += twoDigits(m) + "分";
      if (secondsAfterHours) text += std::to_string(s) + "秒";
    } else {
      text = std::to_string(m) + "分" + twoDigits(s) + "秒";
    }
  } else if (hours) {
    text += "00分";
  } else {
    text = twoDigits(s) + "秒";
  }
  return text;
}

}  // namespace

std::string KUtil::_time_format(int64_t seconds) {
  return format(seconds, true);
}

std::string KUtil::_total_time_format(int64_t seconds) {
  return format(seconds, false);
}
