#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/TouchEvent.h"

namespace rt {

// One step of a scripted run, as read from a script file or built from the
// command line.
struct ScriptStep {
  enum class Kind {
    Frames,
    Tap,
    TapOn,
    Touch,
    Deactivate,
    Activate,
    AwaySeconds,
    Exit,
    Restart,
    Shot,
    Tree
  };
  Kind kind = Kind::Frames;
  int64_t frames = 0;   // Frames
  double x = 0, y = 0;  // Tap, Touch: stage point
  int touchId = 0;      // Touch
  TouchPhase phase = TouchPhase::Begin;
  double seconds = 0;  // AwaySeconds
  std::string path;    // Shot: the file; TapOn: the object's instance path

  bool operator==(const ScriptStep&) const = default;
};

// Bounds that keep a script from asking for a run that never ends.
inline constexpr int64_t kMaxScriptFrames = 10'000'000;
inline constexpr double kMaxAwaySeconds = 100.0 * 365 * 24 * 3600;
inline constexpr int kMaxTouchId = 1000;
inline constexpr size_t kMaxTapPathLength = 1000;

// Parses a JSON list of steps: {"frames":N}, {"tap":[x,y]}, {"tap_on":"main.GameScene.a.b"},
// {"touch":{"id":i,"phase":"begin|move|end","x":..,"y":..}}, {"deactivate":true},
// {"activate":true}, {"away_seconds":S}, {"exit":true}, {"restart":true}, {"shot":"FILE.png"},
// {"tree":true}. Any other shape is an error naming `origin` and the step.
std::optional<std::vector<ScriptStep>> parseScript(const std::string& jsonText,
                                                   const std::string& origin, std::string* error);
std::optional<std::vector<ScriptStep>> loadScript(const std::string& path, std::string* error);

}  // namespace rt
