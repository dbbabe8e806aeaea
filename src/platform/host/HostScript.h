#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Point.h"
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
    Drag,
    Deactivate,
    Activate,
    AwaySeconds,
    Exit,
    Restart,
    Shot,
    Tree
  };
  Kind kind = Kind::Frames;
  int64_t frames = 0;         // Frames; Drag: frames the pointer takes along its path
  double x = 0, y = 0;        // Tap, Touch: stage point
  std::vector<Point> points;  // Drag: the pointer's path, pressed at the first point
  int touchId = 0;            // Touch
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
inline constexpr size_t kMaxDragPoints = 1000;

// The point at `fraction` (0 to 1) of the way along `path`, by length. A path of one point, or
// of points that are all the same, is that point throughout.
Point pointAlong(const std::vector<Point>& path, double fraction);

// Parses a JSON list of steps: {"frames":N}, {"tap":[x,y]}, {"tap_on":"main.GameScene.a.b"},
// {"touch":{"id":i,"phase":"begin|move|end","x":..,"y":..}},
// {"drag":{"path":[[x,y],...],"frames":N}}, {"deactivate":true},
// {"activate":true}, {"away_seconds":S}, {"exit":true}, {"restart":true}, {"shot":"FILE.png"},
// {"tree":true}. Any other shape is an error naming `origin` and the step.
std::optional<std::vector<ScriptStep>> parseScript(const std::string& jsonText,
                                                   const std::string& origin, std::string* error);
std::optional<std::vector<ScriptStep>> loadScript(const std::string& path, std::string* error);

}  // namespace rt
