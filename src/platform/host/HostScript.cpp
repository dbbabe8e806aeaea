/*
 * Turns the JSON text of a script into a list of typed steps and refuses anything it does not
 * fully understand. loadScript reads the file and hands its text to parseScript, which parses the
 * JSON and passes each list element to parseStep. The small checkers below throw StepError with a
 * bare message; parseScript catches it and adds the origin and the step's number. The result is
 * all or nothing, so one bad step means no list at all. pointAlong stands apart from the parsing:
 * it finds positions on a drag's path when the step is run.
 */
#include "platform/host/HostScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace rt {

namespace {

using nlohmann::json;

// Internal to the parsing here. It does not derive from std::exception, so only a handler naming
// this type, or a catch-all, stops it.
struct StepError {
  std::string message;
};

double finiteNumber(const json& v, const std::string& what) {
  if (!v.is_number()) throw StepError{what + " must be a number"};
  double d = v.get<double>();
  // NaN compares false with everything, so it would slip through a range test such as the one for
  // "away_seconds"; it is refused here first.
  if (!std::isfinite(d)) throw StepError{what + " must be a finite number"};
  return d;
}

// Both bounds are allowed. The test is on the value, not on how it is written: 10.0 passes as 10,
// while 10.5 is refused.
int64_t wholeNumber(const json& v, const std::string& what, int64_t lo, int64_t hi) {
  double d = finiteNumber(v, what);
  if (d != std::floor(d)) throw StepError{what + " must be a whole number"};
  // Must come before the cast, because converting a double that does not fit into int64_t is
  // undefined.
  if (d < static_cast<double>(lo) || d > static_cast<double>(hi))
    throw StepError{what + " must be from " + std::to_string(lo) + " to " + std::to_string(hi)};
  return static_cast<int64_t>(d);
}

// [x, y]: `shape` is the error for anything else, `what` names the numbers' errors.
Point stagePoint(const json& v, const std::string& what, const std::string& shape) {
  if (!v.is_array() || v.size() != 2) throw StepError{shape};
  return {finiteNumber(v[0], what + "'s x"), finiteNumber(v[1], what + "'s y")};
}

// A step such as {"exit": false} is an error, not a step that is quietly left out.
void mustBeTrue(const json& v, const std::string& key) {
  if (!v.is_boolean() || !v.get<bool>()) throw StepError{"\"" + key + "\" takes the value true"};
}

ScriptStep parseStep(const json& j) {
  // The size test also guarantees that begin() below refers to a real entry.
  if (!j.is_object() || j.size() != 1)
    throw StepError{"a step is an object with exactly one key, such as {\"frames\": 10}"};
  const std::string key = j.begin().key();
  const json& v = j.begin().value();
  ScriptStep s;
  if (key == "frames") {
    s.kind = ScriptStep::Kind::Frames;
    s.frames = wholeNumber(v, "\"frames\"", 0, kMaxScriptFrames);
  } else if (key == "tap") {
    s.kind = ScriptStep::Kind::Tap;
    const Point p = stagePoint(v, "the tap", "\"tap\" takes [x, y]");
    s.x = p.x;
    s.y = p.y;
  } else if (key == "tap_on") {
    s.kind = ScriptStep::Kind::TapOn;
    if (!v.is_string() || v.get<std::string>().empty())
      throw StepError{"\"tap_on\" takes an instance path such as \"main.GameScene.footer\""};
    s.path = v.get<std::string>();
    if (s.path.size() > kMaxTapPathLength) throw StepError{"the tap_on path is too long"};
    // The unsigned type matters: where char is signed, the bytes of non-ASCII UTF-8 text are
    // negative and would count as control characters.
    for (unsigned char c : s.path)
      if (c < 0x20) throw StepError{"the tap_on path holds a control character"};
  } else if (key == "touch") {
    s.kind = ScriptStep::Kind::Touch;
    if (!v.is_object()) throw StepError{"\"touch\" takes {\"id\", \"phase\", \"x\", \"y\"}"};
    // Unknown fields are refused before missing ones are looked for, so a misspelt name is
    // reported as such.
    for (const auto& [k, _] : v.items())
      if (k != "id" && k != "phase" && k != "x" && k != "y")
        throw StepError{"\"touch\" has no field \"" + k + "\""};
    // The lookups by key below depend on this check: operator[] on a const json object has
    // undefined behaviour when the key is absent.
    for (const char* need : {"id", "phase", "x", "y"})
      if (!v.contains(need)) throw StepError{"\"touch\" needs \"" + std::string(need) + "\""};
    s.touchId = static_cast<int>(wholeNumber(v["id"], "the touch id", 0, kMaxTouchId));
    const auto& ph = v["phase"];
    std::string phase = ph.is_string() ? ph.get<std::string>() : "";
    if (phase == "begin") {
      s.phase = TouchPhase::Begin;
    } else if (phase == "move") {
      s.phase = TouchPhase::Move;
    } else if (phase == "end") {
      s.phase = TouchPhase::End;
    } else {
      throw StepError{"the touch phase must be \"begin\", \"move\" or \"end\""};
    }
    s.x = finiteNumber(v["x"], "the touch's x");
    s.y = finiteNumber(v["y"], "the touch's y");
  } else if (key == "drag") {
    s.kind = ScriptStep::Kind::Drag;
    if (!v.is_object()) throw StepError{"\"drag\" takes {\"path\": [[x, y], ...], \"frames\": N}"};
    for (const auto& [k, _] : v.items())
      if (k != "path" && k != "frames") throw StepError{"\"drag\" has no field \"" + k + "\""};
    for (const char* need : {"path", "frames"})
      if (!v.contains(need)) throw StepError{"\"drag\" needs \"" + std::string(need) + "\""};
    const json& path = v["path"];
    // A single point is enough; such a drag presses, holds still for its frames and releases.
    if (!path.is_array() || path.empty() || path.size() > kMaxDragPoints)
      throw StepError{"the drag's path is a list of 1 to " + std::to_string(kMaxDragPoints) +
                      " points [x, y]"};
    for (size_t i = 0; i < path.size(); ++i) {
      // Points are numbered from 1 in messages, so path[2] is reported as point 3.
      const std::string what = "the drag's point " + std::to_string(i + 1);
      s.points.push_back(stagePoint(path[i], what, what + " is [x, y]"));
    }
    s.frames = wholeNumber(v["frames"], "the drag's frames", 1, kMaxScriptFrames);
  } else if (key == "deactivate") {
    s.kind = ScriptStep::Kind::Deactivate;
    mustBeTrue(v, key);
  } else if (key == "activate") {
    s.kind = ScriptStep::Kind::Activate;
    mustBeTrue(v, key);
  } else if (key == "exit") {
    s.kind = ScriptStep::Kind::Exit;
    mustBeTrue(v, key);
  } else if (key == "restart") {
    s.kind = ScriptStep::Kind::Restart;
    mustBeTrue(v, key);
  } else if (key == "tree") {
    s.kind = ScriptStep::Kind::Tree;
    mustBeTrue(v, key);
  } else if (key == "away_seconds") {
    s.kind = ScriptStep::Kind::AwaySeconds;
    s.seconds = finiteNumber(v, "\"away_seconds\"");
    // Both ends are allowed. The limit is cast for the message because std::to_string prints a
    // double with six decimals.
    if (s.seconds < 0 || s.seconds > kMaxAwaySeconds)
      throw StepError{"\"away_seconds\" must be from 0 to " +
                      std::to_string(static_cast<int64_t>(kMaxAwaySeconds))};
  } else if (key == "shot") {
    s.kind = ScriptStep::Kind::Shot;
    // Only the name is checked here; whether the file can be written shows when the step runs.
    if (!v.is_string() || v.get<std::string>().empty())
      throw StepError{"\"shot\" takes a file name"};
    s.path = v.get<std::string>();
    for (unsigned char c : s.path)
      if (c < 0x20) throw StepError{"the shot's file name holds a control character"};
  } else {
    throw StepError{
        "unknown step \"" + key +
        "\" (known: frames, tap, tap_on, touch, drag, deactivate, activate, away_seconds, "
        "exit, restart, shot, tree)"};
  }
  return s;
}

}  // namespace

// Measures by length, not by point count, so long segments take a larger share of the way. For
// (0,0), (30,0), (30,40) the total is 70; fraction 0.5 leaves 35, the first segment uses 30, and
// the remaining 5 of 40 gives (30,5). Fractions outside 0 to 1 are clamped, and an empty path
// gives a default Point.
Point pointAlong(const std::vector<Point>& path, double fraction) {
  if (path.empty()) return {};
  double total = 0;
  for (size_t i = 1; i < path.size(); ++i) total += Point::distance(path[i - 1], path[i]);
  double left = std::clamp(fraction, 0.0, 1.0) * total;
  for (size_t i = 1; i < path.size(); ++i) {
    const double d = Point::distance(path[i - 1], path[i]);
    // Repeated points make segments of length 0, which are passed over so that the division below
    // never has a zero divisor.
    if (d > 0 && left <= d) {
      const double t = left / d;
      return {path[i - 1].x + (path[i].x - path[i - 1].x) * t,
              path[i - 1].y + (path[i].y - path[i - 1].y) * t};
    }
    left -= d;
  }
  // Reached for a single point, for points that all coincide, and when rounding leaves a tiny
  // remainder after the last segment.
  return path.back();
}

std::optional<std::vector<ScriptStep>> parseScript(const std::string& jsonText,
                                                   const std::string& origin, std::string* error) {
  // The JSON reader takes a NUL byte for the end of the text and would ignore what follows.
  if (auto nul = jsonText.find('\0'); nul != std::string::npos) {
    if (error) {
      *error = origin + ": a NUL byte at offset " + std::to_string(nul) +
               " (nothing may follow the list of steps)";
    }
    return std::nullopt;
  }
  json j;
  try {
    j = json::parse(jsonText);
  } catch (const json::parse_error& e) {
    if (error) *error = origin + ": not valid JSON: " + e.what();
    return std::nullopt;
  }
  if (!j.is_array()) {
    if (error) *error = origin + ": a script is a JSON list of steps";
    return std::nullopt;
  }
  // An empty JSON list gives an empty vector, which is a valid script and differs from nullopt.
  std::vector<ScriptStep> steps;
  for (size_t i = 0; i < j.size(); ++i) {
    try {
      steps.push_back(parseStep(j[i]));
    } catch (const StepError& e) {
      // Steps count from 1: a fault in j[1] of demo.json begins "demo.json: step 2: ".
      if (error) *error = origin + ": step " + std::to_string(i + 1) + ": " + e.message;
      return std::nullopt;
    }
  }
  return steps;
}

std::optional<std::vector<ScriptStep>> loadScript(const std::string& path, std::string* error) {
  // Binary mode keeps the bytes as they are in the file, so the offset reported for a NUL byte
  // matches it.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot read the script";
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  // The path serves as the origin in messages. An empty file arrives as empty text and fails as
  // invalid JSON.
  return parseScript(ss.str(), path, error);
}

}  // namespace rt
