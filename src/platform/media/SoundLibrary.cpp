/*
 * Loads sound recipes from JSON, checks them field by field and hands out sounds built from them.
 * Text goes through loadJson(), where a RecipeReader turns each entry into a SoundRecipe or throws
 * with the path of the bad field. New entries join the library only after their whole file, or
 * whole directory, has passed. PCM is synthesised at the first request for a name and kept in its
 * entry, so later sounds of that name share it.
 */
#include "platform/media/SoundLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/media/Sound.h"

namespace rt {

namespace {

using nlohmann::json;

constexpr double kMaxMs = 120000;  // longer sounds would cost tens of MB of PCM

// Reads one sound's recipe, throwing with the path of the offending field.
class RecipeReader {
 public:
  RecipeReader(std::string origin, std::string name)
      : prefix_(std::move(origin) + ": sound \"" + std::move(name) + "\": ") {}

  SoundRecipe read(const json& j) {
    requireObject(j, "");
    // Unknown keys are errors at each level, so a misspelt field stops the load instead of quietly
    // leaving a default in place.
    allowOnly(j, "", {"gain", "length", "parts"});
    SoundRecipe r;
    r.gain = number(j, "", "gain", 1, 0, 8);
    r.length = number(j, "", "length", 0, 0, kMaxMs);
    // The const operator[] of the JSON library needs the key to exist, so contains() has to be
    // tested first, here and in the readers below.
    if (!j.contains("parts") || !j["parts"].is_array() || j["parts"].empty())
      fail("parts", "must be a non-empty array");
    const json& parts = j["parts"];
    for (size_t i = 0; i < parts.size(); ++i)
      r.parts.push_back(part(parts[i], "parts[" + std::to_string(i) + "]"));
    // An explicit length lifts this limit, because synthesis then cuts the sound there: parts
    // lasting 200000 ms pass with a length of 1000.
    if (r.naturalLength() > kMaxMs && r.length == 0)
      fail("parts", "sound would last longer than " + std::to_string(int(kMaxMs)) + " ms");
    if (r.length == 0 && r.naturalLength() <= 0) fail("parts", "sound has no duration");
    return r;
  }

 private:
  // An empty field means the recipe object itself, which the message then calls "recipe".
  [[noreturn]] void fail(const std::string& field, const std::string& what) const {
    throw SoundRecipeError(prefix_ + (field.empty() ? std::string("recipe") : field) + ": " + what);
  }

  // Builds the path shown in errors: "parts[1]" and "freq" give "parts[1].freq", and at the top
  // level the key stands alone.
  static std::string join(const std::string& at, const std::string& key) {
    return at.empty() ? key : at + "." + key;
  }

  void requireObject(const json& j, const std::string& at) const {
    if (!j.is_object()) fail(at, "must be an object");
  }

  void allowOnly(const json& j, const std::string& at,
                 std::initializer_list<const char*> keys) const {
    for (const auto& item : j.items()) {
      // Not a structured binding: clang 14 (the fuzz build) cannot capture one.
      const std::string& k = item.key();
      if (std::none_of(keys.begin(), keys.end(), [&](const char* x) { return k == x; }))
        fail(join(at, k), "unknown field");
    }
  }

  // Returns `def` for a missing key without checking it against the range. Callers rely on this:
  // freqEnd defaults to 0, meaning no sweep, though a written value must be at least 20. Both
  // bounds are inclusive.
  double number(const json& j, const std::string& at, const char* key, double def, double lo,
                double hi, bool required = false) const {
    if (!j.contains(key)) {
      if (required) fail(join(at, key), "is required");
      return def;
    }
    const json& v = j[key];
    if (!v.is_number()) fail(join(at, key), "must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) {
      std::ostringstream os;
      os << "must be between " << lo << " and " << hi << ", not " << v.dump();
      fail(join(at, key), os.str());
    }
    return d;
  }

  // A missing wave is a sine, but one that is present must be a known name; a value of another
  // type fails like an unknown name.
  SoundRecipe::Wave wave(const json& j, const std::string& at) const {
    if (!j.contains("wave")) return SoundRecipe::Wave::Sine;
    const json& v = j["wave"];
    std::string s = v.is_string() ? v.get<std::string>() : "";
    if (s == "sine") return SoundRecipe::Wave::Sine;
    if (s == "triangle") return SoundRecipe::Wave::Triangle;
    if (s == "square") return SoundRecipe::Wave::Square;
    if (s == "saw") return SoundRecipe::Wave::Saw;
    fail(join(at, "wave"), "must be one of sine, triangle, square, saw, not " + v.dump());
  }

  // Each missing field keeps the default from the Envelope struct, so a recipe can set just the
  // release.
  SoundRecipe::Envelope envelope(const json& j, const std::string& at) const {
    SoundRecipe::Envelope e;
    if (!j.contains("envelope")) return e;
    std::string ea = join(at, "envelope");
    const json& v = j["envelope"];
    requireObject(v, ea);
    allowOnly(v, ea, {"attack", "decay", "sustain", "release"});
    e.attack = number(v, ea, "attack", e.attack, 0, kMaxMs);
    e.decay = number(v, ea, "decay", e.decay, 0, kMaxMs);
    e.sustain = number(v, ea, "sustain", e.sustain, 0, 1);
    e.release = number(v, ea, "release", e.release, 0, kMaxMs);
    return e;
  }

  // Returns a frequency in Hz, or 0 for the rest "-". Note names are a capital letter, an optional
  // # or b, then a one-digit octave that may be negative. "C#4" gives semitone 1 and MIDI number
  // 12 * 5 + 1 = 61, so 440 * 2^(-8/12), about 277.2 Hz; "A4" is 69 and gives 440.
  double pitch(const json& v, const std::string& at) const {
    if (v.is_number()) {
      double f = v.get<double>();
      if (std::isfinite(f) && f >= 20 && f <= 20000) return f;
      fail(at, "frequency must be between 20 and 20000 Hz, not " + v.dump());
    }
    if (!v.is_string()) fail(at, "pitch must be a note name like \"C#4\", \"-\" or a frequency");
    std::string s = v.get<std::string>();
    if (s == "-") return 0;
    // Semitones above C, because octave numbers change at C and not at A.
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    size_t i = 0;
    if (s.empty() || s[0] < 'A' || s[0] > 'G') fail(at, "bad note name \"" + s + "\"");
    int semi = kSemis[s[0] - 'A'];
    ++i;
    // The result may leave 0 to 11, which the MIDI sum absorbs: "Cb4" has semitone -1 and becomes
    // 59, the same as "B3".
    if (i < s.size() && (s[i] == '#' || s[i] == 'b')) semi += s[i++] == '#' ? 1 : -1;
    if (i >= s.size()) fail(at, "bad note name \"" + s + "\" (octave missing)");
    int octave = 0;
    bool neg = s[i] == '-';
    if (neg) ++i;
    // Exactly one character must be left and it must be a digit, so "C10" and "C4x" are both
    // refused.
    if (i + 1 != s.size() || s[i] < '0' || s[i] > '9') fail(at, "bad note name \"" + s + "\"");
    octave = (s[i] - '0') * (neg ? -1 : 1);
    int midi = 12 * (octave + 1) + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  }

  // Reads the fields all kinds share, then lets the type decide which others are allowed. A field
  // of another kind is an error, such as "freq" on a noise part.
  SoundRecipe::Part part(const json& j, const std::string& at) const {
    requireObject(j, at);
    SoundRecipe::Part p;
    std::string type =
        j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
    p.start = number(j, at, "start", 0, 0, kMaxMs);
    p.gain = number(j, at, "gain", 1, 0, 8);
    p.envelope = envelope(j, at);
    if (type == "tone") {
      allowOnly(
          j, at,
          {"type", "wave", "freq", "freqEnd", "duty", "start", "duration", "gain", "envelope"});
      p.kind = SoundRecipe::Kind::Tone;
      p.wave = wave(j, at);
      // The default of 0 is never used, since the field is required.
      p.freq = number(j, at, "freq", 0, 20, 20000, true);
      p.freqEnd = number(j, at, "freqEnd", 0, 20, 20000);
      p.duty = number(j, at, "duty", 0.5, 0.05, 0.95);
      p.duration = number(j, at, "duration", 0, 1, kMaxMs, true);
    } else if (type == "noise") {
      allowOnly(j, at, {"type", "start", "duration", "gain", "envelope", "filter", "seed"});
      p.kind = SoundRecipe::Kind::Noise;
      p.duration = number(j, at, "duration", 0, 1, kMaxMs, true);
      // The upper bound is the largest uint32_t, which a double holds exactly, so the cast cannot
      // overflow. A fraction is dropped: 1.9 becomes 1.
      p.seed = static_cast<uint32_t>(number(j, at, "seed", 1, 0, 4294967295.0));
      if (j.contains("filter")) {
        std::string fa = join(at, "filter");
        const json& f = j["filter"];
        requireObject(f, fa);
        allowOnly(f, fa, {"type", "cutoff", "q"});
        std::string ft =
            f.contains("type") && f["type"].is_string() ? f["type"].get<std::string>() : "";
        if (ft == "lowpass")
          p.filter = SoundRecipe::Filter::LowPass;
        else if (ft == "highpass")
          p.filter = SoundRecipe::Filter::HighPass;
        else if (ft == "bandpass")
          p.filter = SoundRecipe::Filter::BandPass;
        else
          fail(join(fa, "type"), "must be one of lowpass, highpass, bandpass");
        // Needed only inside a filter object; noise without one is left unfiltered.
        p.cutoff = number(f, fa, "cutoff", 0, 20, 20000, true);
        p.q = number(f, fa, "q", 0.707, 0.1, 20);
      }
    } else if (type == "notes") {
      allowOnly(j, at,
                {"type", "wave", "duty", "tempo", "gate", "start", "gain", "envelope", "notes"});
      p.kind = SoundRecipe::Kind::Notes;
      p.wave = wave(j, at);
      p.duty = number(j, at, "duty", 0.5, 0.05, 0.95);
      p.tempo = number(j, at, "tempo", 120, 20, 1200);
      p.gate = number(j, at, "gate", 0.9, 0.05, 1);
      std::string na = join(at, "notes");
      if (!j.contains("notes") || !j["notes"].is_array() || j["notes"].empty())
        fail(na, "must be a non-empty array of [pitch, beats]");
      const json& notes = j["notes"];
      for (size_t i = 0; i < notes.size(); ++i) {
        std::string ia = na + "[" + std::to_string(i) + "]";
        const json& n = notes[i];
        if (!n.is_array() || n.size() != 2 || !n[1].is_number())
          fail(ia, "must be [pitch, beats], not " + n.dump());
        double beats = n[1].get<double>();
        // Checked here and not through number(), which reads keyed fields and would accept the
        // lower bound. Zero beats must fail.
        if (!std::isfinite(beats) || beats <= 0 || beats > 64)
          fail(ia, "beats must be above 0 and at most 64, not " + n[1].dump());
        // At the default tempo of 120, ["A4", 2] is a 440 Hz note with a slot of 1000 ms.
        p.notes.push_back({pitch(n[0], ia), beats});
      }
    } else {
      fail(join(at, "type"), "must be one of tone, noise, notes");
    }
    return p;
  }

  std::string prefix_;
};

}  // namespace

SoundLibrary& SoundLibrary::shared() {
  // Filled from the packaged recipes on first use; a broken file throws here
  // (and the next call tries again).
  static SoundLibrary lib = [] {
    SoundLibrary l;
    std::error_code ec;
    // A missing directory leaves the library empty without an error; the error_code overload keeps
    // the test itself from throwing.
    if (std::filesystem::is_directory(defaultDirectory(), ec)) l.loadDirectory(defaultDirectory());
    return l;
  }();
  return lib;
}

std::string SoundLibrary::defaultDirectory() {
  // The environment variable wins over the built-in path, and one set to nothing counts as unset.
  if (const char* d = std::getenv("VERDALIS_ASSETS_DIR"); d != nullptr && *d != '\0')
    return std::string(d) + "/sounds";
#ifdef VERDALIS_SOURCE_DIR
  return std::string(VERDALIS_SOURCE_DIR) + "/assets/sounds";
#else
  return "assets/sounds";
#endif
}

void SoundLibrary::loadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SoundRecipeError(path + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  // The path doubles as the origin that error messages name.
  loadJson(ss.str(), path);
}

void SoundLibrary::loadDirectory(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> files;
  // Uses the non-throwing calls, so a failure at the start or midway ends the loop and is reported
  // below as a SoundRecipeError.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path().string());
  if (ec) throw SoundRecipeError(dir + ": cannot be listed: " + ec.message());
  // Directory order is unspecified; sorting makes the same file get the blame for a duplicate name
  // on every run.
  std::sort(files.begin(), files.end());
  // All or nothing, like a single file.
  SoundLibrary staged = *this;
  // The staged copy starts with the present entries, so names that clash with them, or between two
  // files, are caught.
  for (const auto& f : files) staged.loadFile(f);
  entries_ = std::move(staged.entries_);
}

void SoundLibrary::loadJson(const std::string& text, const std::string& origin) {
  // With exceptions turned off the parser returns a discarded value for bad text, which becomes
  // this library's own error type.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw SoundRecipeError(origin + ": not valid JSON");
  if (!doc.is_object() || !doc.contains("sounds") || !doc["sounds"].is_object())
    throw SoundRecipeError(origin + ": sounds: must be an object of recipes by class name");
  // Recipes gather here first, so a bad one late in the file leaves entries_ as it was.
  std::map<std::string, Entry> added;
  for (const auto& [name, j] : doc["sounds"].items()) {
    if (name.empty()) throw SoundRecipeError(origin + ": sounds: a class name is empty");
    if (auto it = entries_.find(name); it != entries_.end())
      throw SoundRecipeError(origin + ": sound \"" + name + "\": already defined in " +
                             it->second.origin);
    added[name] = Entry{origin, RecipeReader(origin, name).read(j), nullptr};
  }
  // Each name was checked against entries_ above, so the merge moves all of them across.
  entries_.merge(added);
}

bool SoundLibrary::has(const std::string& className) const {
  return entries_.count(className) != 0;
}

std::vector<std::string> SoundLibrary::names() const {
  std::vector<std::string> out;
  // The map is ordered, so the names come out sorted.
  for (const auto& [k, v] : entries_) out.push_back(k);
  return out;
}

// The pointer refers into the map. It survives loadJson() and loadFile(), which only add entries,
// but not clear() or a successful loadDirectory(), which replaces the map.
const SoundRecipe* SoundLibrary::recipe(const std::string& className) const {
  auto it = entries_.find(className);
  return it == entries_.end() ? nullptr : &it->second.recipe;
}

std::shared_ptr<const SoundPcm> SoundLibrary::pcm(const std::string& className) {
  auto it = entries_.find(className);
  if (it == entries_.end()) return nullptr;
  // Synthesis costs time once per name; afterwards the same PCM is returned until the entry is
  // removed.
  if (!it->second.pcm)
    it->second.pcm = std::make_shared<const SoundPcm>(synthesise(it->second.recipe));
  return it->second.pcm;
}

std::shared_ptr<Sound> SoundLibrary::create(const std::string& className) {
  auto p = pcm(className);
  return p ? std::make_shared<Sound>(className, std::move(p)) : nullptr;
}

void SoundLibrary::clear() {
  // Sounds already handed out keep working, because they share ownership of their PCM.
  entries_.clear();
}

}  // namespace rt
