#pragma once

#include <cstdint>
#include <string>

// Duration texts in hours, minutes and seconds.
class KUtil {
 public:
  // "05秒", "2分05秒", "1時間02分5秒"; negative counts as 0.
  static std::string _time_format(int64_t seconds);
  // As above, but from an hour on without seconds: "1時間02分".
  static std::string _total_time_format(int64_t seconds);
};
