/*
 * Turns each log call into an owned LogLine and hands it to the installed sink, or to a stderr
 * printer when there is none. The sink and the printing threshold share one state object created
 * on first use, so logging also works during static initialisation. The threshold limits just the
 * stderr printer; an installed sink receives every level. LogCapture installs itself as the sink
 * and puts the earlier one back on destruction, so nested captures must end in reverse order of
 * creation.
 */
#include "platform/device/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rt {

namespace {

// An unset variable and an unrecognised value both give Warn. The match is case-sensitive, so
// "DEBUG" also ends up as Warn.
LogLevel levelFromEnv() {
  const char* v = std::getenv("VERDALIS_LOG");
  if (!v) return LogLevel::Warn;
  if (std::strcmp(v, "debug") == 0) return LogLevel::Debug;
  if (std::strcmp(v, "info") == 0) return LogLevel::Info;
  if (std::strcmp(v, "error") == 0) return LogLevel::Error;
  return LogLevel::Warn;
}

struct LogState {
  LogSink sink;
  LogLevel defaultLevel = levelFromEnv();
};

LogState& state() {
  static LogState s;
  return s;
}

void defaultSink(const LogLine& line) {
  if (line.level < state().defaultLevel) return;
  if (line.area.empty()) {
    std::fprintf(stderr, "verdalis: %s\n", line.message.c_str());
    return;
  }
  std::fprintf(stderr, "verdalis [%s] %s: %s\n", logLevelName(line.level), line.area.c_str(),
               line.message.c_str());
}

}  // namespace

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warn:
      return "warn";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void log(LogLevel level, std::string_view area, std::string_view message) {
  LogLine line{level, std::string(area), std::string(message)};
  // A sink that logs again would recurse; such a line goes to the default sink instead.
  static thread_local bool inSink = false;
  auto& s = state();
  if (!s.sink || inSink) {
    defaultSink(line);
    return;
  }
  inSink = true;
  s.sink(line);
  inSink = false;
}

LogSink installLogSink(LogSink sink) {
  auto previous = std::move(state().sink);
  state().sink = std::move(sink);
  return previous;
}

void setDefaultSinkLevel(LogLevel level) {
  state().defaultLevel = level;
}

LogCapture::LogCapture() {
  // The sink holds `this`, so the capture must stay at its address while installed; hence the
  // class is not copyable.
  previous_ = installLogSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
  installLogSink(std::move(previous_));
}

bool LogCapture::contains(LogLevel level, std::string_view area, std::string_view part) const {
  for (const auto& l : lines_) {
    if (l.level == level && l.area == area && l.message.find(part) != std::string::npos)
      return true;
  }
  return false;
}

bool LogCapture::contains(std::string_view part) const {
  for (const auto& l : lines_) {
    if (l.message.find(part) != std::string::npos || l.area.find(part) != std::string::npos)
      return true;
  }
  return false;
}

// Relies on the ascending values of LogLevel: count(Warn) takes Warn and Error lines.
size_t LogCapture::count(LogLevel atLeast) const {
  size_t n = 0;
  for (const auto& l : lines_) n += l.level >= atLeast ? 1 : 0;
  return n;
}

}  // namespace rt
