#pragma once

// The one place the game and its platform layer report trouble and progress. Every line has
// a level and an area (the piece that speaks: "store", "MovieClip", "GameScene", ...). The
// default sink prints "verdalis [level] area: message" to standard error for warnings and
// errors and drops debug and info lines; a host or a test installs its own sink to keep them.
// A line with no area is the program speaking for itself (the command line's errors) and
// prints as "verdalis: message".
//
//   rt::logWarn("store", "primary copy unreadable: " + why);
//   rt::LogCapture cap;            // in a test: collects every line while it lives
//   EXPECT_TRUE(cap.contains(rt::LogLevel::Warn, "store", "unreadable"));

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

const char* logLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string area;
  std::string message;
};

using LogSink = std::function<void(const LogLine&)>;

void log(LogLevel level, std::string_view area, std::string_view message);
inline void logDebug(std::string_view area, std::string_view m) {
  log(LogLevel::Debug, area, m);
}
inline void logInfo(std::string_view area, std::string_view m) {
  log(LogLevel::Info, area, m);
}
inline void logWarn(std::string_view area, std::string_view m) {
  log(LogLevel::Warn, area, m);
}
inline void logError(std::string_view area, std::string_view m) {
  log(LogLevel::Error, area, m);
}

// Replaces the sink; an empty sink restores the default. Returns the previous one.
LogSink installLogSink(LogSink sink);
// The lowest level the default sink prints (Warn unless VERDALIS_LOG=debug|info|warn|error).
void setDefaultSinkLevel(LogLevel level);

// Collects every line logged while it lives (the previous sink is restored afterwards and
// still receives nothing in between). Not copyable; nest them freely.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  // A line of that level (or any level when omitted) and area whose message contains `part`.
  bool contains(LogLevel level, std::string_view area, std::string_view part) const;
  bool contains(std::string_view part) const;
  size_t count(LogLevel atLeast) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  LogSink previous_;
};

}  // namespace rt
