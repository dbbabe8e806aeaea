#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Settings.h"
#include "platform/host/HostScript.h"

namespace rt {

// What the `verdalis` command line asks for.
struct RunOptions {
  struct Tap {
    double x = 0, y = 0;
    int64_t frame = 1;  // delivered just before this frame's tick
    bool operator==(const Tap&) const = default;
  };

  bool help = false;
  bool headless = false;  // also implied by --script
  std::optional<int64_t> frames;
  std::vector<Tap> taps;
  std::string scriptPath;
  std::string shotPath;
  bool tree = false;
  std::string dataDir;
  std::string settingsPath;
  std::optional<uint64_t> seed;
  std::string profile;
  std::vector<std::string> sets;  // KEY=VALUE, in order
  std::string makerHost;          // --maker-host: every server of the maker at one host
};

// Parses the arguments after the program name. Unknown options, missing or
// malformed values and contradictory combinations are errors with a message.
std::optional<RunOptions> parseCommandLine(const std::vector<std::string>& args,
                                           std::string* error);

std::string usageText();

// The run's settings: defaults, then the settings file, then --profile,
// --data-dir, --maker-host and each --set in order.
std::optional<Settings> resolveSettings(const RunOptions& o, std::string* error);

// The steps of a headless run made from --frames and --tap: frames up to each
// tap, the tap, and the rest of the frames. Without --frames, the run lasts
// until the last tap's frame, and at least one frame.
std::vector<ScriptStep> commandLineSteps(const RunOptions& o);

}  // namespace rt
