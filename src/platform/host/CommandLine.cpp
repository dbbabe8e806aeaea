/*
 * Turns command-line arguments into run options, and those into settings and script steps. Parsing
 * comes first and rejects bad values and contradictory options, so the later stages can rely on
 * what it accepted. Settings are layered from the file up to single overrides, each layer
 * replacing earlier values. Taps and a frame count become a step list in which frames and taps
 * alternate in time order.
 */
#include "platform/host/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rt {

namespace {

// Accepts a whole number within lo..hi, both included, and writes *out only on success.
bool parseInt(const std::string& s, int64_t lo, int64_t hi, int64_t* out) {
  int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The parse must reach the end of the string, so "12x" fails, as do a leading space or plus
  // sign. Overflow is reported through ec.
  if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return false;
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

// Covers the full 64-bit range, which the signed parser could not. A minus sign fails here.
bool parseUnsigned(const std::string& s, uint64_t* out) {
  uint64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return false;
  *out = v;
  return true;
}

bool parseNumber(const std::string& s, double* out) {
  if (s.empty()) return false;
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars also reads "inf" and "nan", which are no use as coordinates, hence the finite
  // check.
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// "X,Y@F"
bool parseTap(const std::string& s, RunOptions::Tap* tap) {
  // For "3,4@10" the comma is at 1 and the @ at 3, giving x 3, y 4 and frame 10. Both searches
  // find the first match, so a surplus comma or @ ends up inside a number and makes that number
  // fail.
  auto at = s.find('@');
  auto comma = s.find(',');
  if (at == std::string::npos || comma == std::string::npos || comma > at) return false;
  return parseNumber(s.substr(0, comma), &tap->x) &&
         parseNumber(s.substr(comma + 1, at - comma - 1), &tap->y) &&
         parseInt(s.substr(at + 1), 1, kMaxScriptFrames, &tap->frame);
}

}  // namespace

std::string usageText() {
  return "Usage: verdalis [options]\n"
         "\n"
         "Runs the game in a window, or headless on a virtual clock.\n"
         "\n"
         "  --help               show this text\n"
         "  --headless           no window: frames run on a virtual clock, exactly 1000/fps ms\n"
         "                       each (a step while the frame rate is 0 moves the clock 50 ms)\n"
         "  --frames N           stop after N frames (also with the window)\n"
         "  --tap X,Y@F          press and release at stage point X,Y just before frame F\n"
         "                       (repeatable)\n"
         "  --script FILE        run a JSON list of steps (implies --headless):\n"
         "                         {\"frames\":N} {\"tap\":[x,y]} {\"tap_on\":\"main.a.b\"}\n"
         "                         "
         "{\"touch\":{\"id\":i,\"phase\":\"begin|move|end\",\"x\":..,\"y\":..}}\n"
         "                         {\"deactivate\":true} {\"activate\":true} {\"away_seconds\":S}\n"
         "                         {\"exit\":true} {\"shot\":\"FILE.png\"} {\"tree\":true}\n"
         "  --shot FILE          write a PNG of the visible area after the last frame\n"
         "  --tree               print the display tree (with stage bounds) after the last frame\n"
         "  --data-dir DIR       app-private data directory\n"
         "  --settings FILE      settings file (JSON)\n"
         "  --profile NAME       device profile: linux, ios, android, windows\n"
         "  --set KEY=VALUE      override one setting (repeatable); keys: server_host,\n"
         "                       push_host, video_app_id_ios, video_app_id_android,\n"
         "                       app_wall_url, ad_network_host, data_dir, profile,\n"
         "                       assets_dir\n"
         "  --maker-host HOST    the maker's servers all at HOST[:PORT] (server_host,\n"
         "                       push_host, app_wall_url), e.g. tools' verdalis-maker\n"
         "  --seed N             seed of the random numbers (headless default 1)\n"
         "\n"
         "In the window, hold Ctrl while dragging to add a second touch mirrored about the\n"
         "stage centre (pinching).\n";
}

// Returns nullopt at the first problem, with the message in *error unless error is null. Repeating
// a single-value option keeps the last value, while taps and sets accumulate.
std::optional<RunOptions> parseCommandLine(const std::vector<std::string>& args,
                                           std::string* error) {
  RunOptions o;
  auto fail = [error](const std::string& msg) -> std::optional<RunOptions> {
    if (error) *error = msg;
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    std::string value;
    bool inlineValue = false;
    if (a.rfind("--", 0) == 0) {
      // Splits at the first equals sign only, so "--set=profile=ios" leaves "profile=ios" as the
      // value.
      if (auto eq = a.find('='); eq != std::string::npos) {
        value = a.substr(eq + 1);
        a = a.substr(0, eq);
        inlineValue = true;
      }
    }
    // Prefers the inline value, otherwise consumes the next argument by advancing the loop's own
    // index. That argument is taken as it stands, so a tap with a negative x such as "-5,10@1"
    // works.
    auto takeValue = [&](std::string* out) -> bool {
      if (inlineValue) {
        *out = value;
        return true;
      }
      if (i + 1 >= args.size()) return false;
      *out = args[++i];
      return true;
    };
    // A switch given a value, as in "--tree=1", is refused rather than having the value ignored.
    auto flag = [&](bool* b) -> bool {
      if (inlineValue) return false;
      *b = true;
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      if (!flag(&o.help)) return fail(a + " takes no value");
    } else if (a == "--headless") {
      if (!flag(&o.headless)) return fail(a + " takes no value");
    } else if (a == "--tree") {
      if (!flag(&o.tree)) return fail(a + " takes no value");
    } else if (a == "--frames") {
      int64_t n = 0;
      if (!takeValue(&v)) return fail("--frames needs a number of frames");
      if (!parseInt(v, 0, kMaxScriptFrames, &n))
        return fail("--frames: \"" + v + "\" is not a number of frames from 0 to " +
                    std::to_string(kMaxScriptFrames));
      // Stored as an optional, so an explicit 0 stays distinct from no limit given.
      o.frames = n;
    } else if (a == "--tap") {
      RunOptions::Tap t;
      if (!takeValue(&v)) return fail("--tap needs X,Y@FRAME");
      if (!parseTap(v, &t))
        return fail("--tap: \"" + v + "\" is not X,Y@FRAME (numbers, frame from 1)");
      o.taps.push_back(t);
    } else if (a == "--seed") {
      uint64_t n = 0;
      if (!takeValue(&v)) return fail("--seed needs a number");
      if (!parseUnsigned(v, &n)) return fail("--seed: \"" + v + "\" is not a whole number");
      o.seed = n;
    } else if (a == "--script" || a == "--shot" || a == "--data-dir" || a == "--settings" ||
               a == "--profile" || a == "--set" || a == "--maker-host") {
      // An empty value is refused because an empty string in RunOptions means the option was not
      // given.
      if (!takeValue(&v) || v.empty()) return fail(a + " needs a value");
      if (a == "--script") o.scriptPath = v;
      if (a == "--shot") o.shotPath = v;
      if (a == "--data-dir") o.dataDir = v;
      if (a == "--settings") o.settingsPath = v;
      if (a == "--profile") o.profile = v;
      if (a == "--set") o.sets.push_back(v);
      if (a == "--maker-host") o.makerHost = v;
    } else {
      // Quotes args[i] because a has already lost any "=value" part.
      return fail("unknown argument \"" + args[i] + "\" (see --help)");
    }
  }
  // Help skips the combination checks below, but a malformed argument anywhere in the list has
  // already failed.
  if (o.help) return o;
  // Checked after the loop so that the order of the options does not matter.
  if (!o.scriptPath.empty()) {
    if (o.frames || !o.taps.empty())
      return fail(
          "--script carries its own frames and taps: do not combine it with --frames or --tap");
    o.headless = true;
  }
  // Without a frame count the run extends to the last tap, so no tap can come too late. With
  // --frames 0 any tap is refused, since tap frames start at 1.
  if (o.frames) {
    for (const auto& t : o.taps)
      if (t.frame > *o.frames)
        return fail("--tap at frame " + std::to_string(t.frame) + " comes after the last frame (" +
                    std::to_string(*o.frames) + ")");
  }
  return o;
}

// Builds the settings in layers and gives up at the first one that fails. The error pointer is
// handed on to the Settings calls.
std::optional<Settings> resolveSettings(const RunOptions& o, std::string* error) {
  Settings s;
  if (!o.settingsPath.empty()) {
    auto loaded = Settings::loadFile(o.settingsPath, error);
    if (!loaded) return std::nullopt;
    s = *loaded;
  }
  // Empty options are skipped, so they do not overwrite what the settings file provided.
  if (!o.profile.empty() && !s.set("profile", o.profile, error)) return std::nullopt;
  if (!o.dataDir.empty() && !s.set("data_dir", o.dataDir, error)) return std::nullopt;
  if (!o.makerHost.empty()) {
    // One loopback stand-in for the maker's servers (tools/maker): its host serves the ads,
    // the install report and the push registration, and its app wall page.
    if (!s.set("server_host", o.makerHost, error) || !s.set("push_host", o.makerHost, error) ||
        !s.set("app_wall_url", "http://" + o.makerHost + "/wall/index.html", error))
      return std::nullopt;
  }
  // Applied last so that a single key can still be changed after --maker-host has set several.
  for (const auto& kv : o.sets)
    if (!s.applyOverride(kv, error)) return std::nullopt;
  return s;
}

// Expects options that passed parseCommandLine, which ensures that no tap lies beyond the frame
// count. Taps at 3 and 5 with 8 frames give 2 frames, tap, 2 frames, tap, 4 frames.
std::vector<ScriptStep> commandLineSteps(const RunOptions& o) {
  std::vector<RunOptions::Tap> taps = o.taps;
  // The stable sort keeps taps on the same frame in command-line order.
  std::stable_sort(taps.begin(), taps.end(),
                   [](const auto& a, const auto& b) { return a.frame < b.frame; });
  int64_t total = 1;
  if (o.frames) {
    total = *o.frames;
  } else if (!taps.empty()) {
    total = taps.back().frame;
  }
  std::vector<ScriptStep> steps;
  // Counts the frames already covered by emitted steps.
  int64_t done = 0;
  for (const auto& t : taps) {
    // A tap for frame F must follow F - 1 finished frames. When taps share a frame, or the first
    // is at frame 1, the gap is zero and no Frames step is added.
    if (t.frame - 1 > done) {
      ScriptStep f;
      f.kind = ScriptStep::Kind::Frames;
      f.frames = t.frame - 1 - done;
      steps.push_back(f);
      done = t.frame - 1;
    }
    ScriptStep tap;
    tap.kind = ScriptStep::Kind::Tap;
    tap.x = t.x;
    tap.y = t.y;
    steps.push_back(tap);
  }
  // Runs the frame the last tap was meant for and whatever follows it. With --frames 0 nothing is
  // added and the list stays empty.
  if (total > done) {
    ScriptStep f;
    f.kind = ScriptStep::Kind::Frames;
    f.frames = total - done;
    steps.push_back(f);
  }
  return steps;
}

}  // namespace rt
