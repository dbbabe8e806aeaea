/*
 * Loads sound recipes written in JSON, synthesises them to samples and checks pitch, length, gain,
 * repeatability and error messages. Tests either read the packaged recipes or pass a small recipe
 * to loadJson with a made-up file name, which turns up in error messages. Results are then read as
 * samples, as a parsed recipe or as a Sound created by class name. A load that fails must leave
 * the library as it was.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/media/Sound.h"
#include "platform/media/SoundLibrary.h"

namespace {

// Wraps a recipe as the one sound "SeX". The text is pasted in as it is, so a faulty recipe
// reaches the loader unchanged.
std::string one(const std::string& recipe) {
  return R"({"sounds": {"SeX": )" + recipe + "}}";
}

TEST(SoundLibrary, DemoLibraryLoadsAndSynthesisesOnDemand) {
  rt::SoundLibrary lib;
  lib.loadDirectory(rt::SoundLibrary::defaultDirectory());
  ASSERT_TRUE(lib.has("SeDemoClick"));
  ASSERT_TRUE(lib.has("BgmDemo"));
  auto bgm = lib.create("BgmDemo");
  ASSERT_NE(bgm, nullptr);
  EXPECT_DOUBLE_EQ(bgm->length(), 4000);
  auto click = lib.create("SeDemoClick");
  ASSERT_NE(click, nullptr);
  EXPECT_GT(click->length(), 20);
  EXPECT_LT(click->length(), 200);
  // Audible, and within full scale.
  float peak = 0;
  for (float s : bgm->pcm().samples) peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 0.1f);
  EXPECT_LE(peak, 1.0f);
  // One PCM shared by every Sound of a class.
  EXPECT_EQ(&lib.create("BgmDemo")->pcm(), &bgm->pcm());
  // An unknown name gives null rather than an exception.
  EXPECT_EQ(lib.create("NoSuchSound"), nullptr);
}

TEST(SoundLibrary, SoundsAreCreatedByClassNameFromThePackagedRecipes) {
  // No library is loaded here: the static create finds the packaged recipes by itself.
  auto click = rt::Sound::create("SeDemoClick");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->className(), "SeDemoClick");
  EXPECT_EQ(rt::Sound::create("SeNotPackaged"), nullptr);
}

TEST(SoundLibrary, EveryPackagedRecipeSynthesisesToAudibleSound) {
  rt::SoundLibrary lib;
  lib.loadDirectory(rt::SoundLibrary::defaultDirectory());
  for (const auto& name : lib.names()) {
    SCOPED_TRACE(name);
    auto pcm = lib.pcm(name);
    ASSERT_FALSE(pcm->samples.empty());
    float peak = 0;
    for (float x : pcm->samples) {
      // Checked per sample because the peak can't show it: std::max keeps the old peak when it is
      // compared with a NaN.
      ASSERT_TRUE(std::isfinite(x));
      peak = std::max(peak, std::abs(x));
    }
    EXPECT_GT(peak, 0.01f);
    EXPECT_LE(peak, 1.0f);
  }
}

TEST(SoundLibrary, SynthesisIsDeterministic) {
  // One recipe covers the three part types: a sweeping tone, filtered noise with a fixed seed, and
  // notes with a rest and a plain frequency. Two separate libraries load it, so equal samples
  // can't come from one shared buffer.
  const std::string text = one(R"({"parts": [
      {"type": "tone", "wave": "saw", "freq": 300, "freqEnd": 900, "duration": 80},
      {"type": "noise", "duration": 50, "seed": 7, "filter": {"type": "lowpass", "cutoff": 800}},
      {"type": "notes", "wave": "square", "tempo": 240, "notes": [["C4", 1], ["-", 0.5], [660, 1]]}]})");
  rt::SoundLibrary a, b;
  a.loadJson(text, "a.json");
  b.loadJson(text, "b.json");
  EXPECT_EQ(a.pcm("SeX")->samples, b.pcm("SeX")->samples);

  // Builds a fresh library per call and returns a copy of the samples, which remains valid after
  // that library is gone.
  auto seeded = [](int seed) {
    rt::SoundLibrary l;
    l.loadJson(one(R"({"parts": [{"type": "noise", "duration": 20, "seed": )" +
                   std::to_string(seed) + "}]}"),
               "n.json");
    return l.pcm("SeX")->samples;
  };
  EXPECT_EQ(seeded(3), seeded(3));
  EXPECT_NE(seeded(3), seeded(4));
}

TEST(SoundLibrary, ToneHasItsPitchLengthAndGain) {
  rt::SoundLibrary lib;
  // The flat envelope leaves the gain as the one thing that sets the peak. At 44100 samples per
  // second, 441 Hz takes exactly 100 samples per cycle.
  lib.loadJson(one(R"({"gain": 0.5, "parts": [{"type": "tone", "freq": 441, "duration": 1000,
      "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})"),
               "t.json");
  const auto& s = lib.pcm("SeX")->samples;
  ASSERT_EQ(s.size(), 44100u);
  int crossings = 0;
  float peak = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    // Zero counts as positive, so a sample of exactly 0 between two signs adds one crossing and
    // not two. Two crossings per cycle give 882 for the second, and the tolerance of 2 allows for
    // the ends.
    if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    peak = std::max(peak, std::abs(s[i]));
  }
  EXPECT_NEAR(crossings, 2 * 441, 2);
  EXPECT_NEAR(peak, 0.5f, 0.01f);
}

TEST(SoundLibrary, NoteNamesGiveEqualTemperedPitches) {
  rt::SoundLibrary lib;
  // Pitches follow 440 * 2^(n / 12), with n semitones counted from A4: C5 is n = 3, A#3 and Bb3
  // are both n = -11, and C-1 is n = -69. In "C-1" the minus belongs to the octave, while "-"
  // alone is a rest with frequency 0. A number is taken as the frequency itself. The recipe gives
  // no tempo, so the length checked below also fixes the default of 120.
  lib.loadJson(one(R"({"parts": [{"type": "notes",
      "notes": [["A4", 1], ["C5", 1], ["A#3", 1], ["Bb3", 1], ["C-1", 1], ["-", 1], [1000, 1]]}]})"),
               "n.json");
  const auto& notes = lib.recipe("SeX")->parts[0].notes;
  ASSERT_EQ(notes.size(), 7u);
  EXPECT_NEAR(notes[0].freq, 440, 1e-9);
  EXPECT_NEAR(notes[1].freq, 523.2511, 1e-3);
  EXPECT_NEAR(notes[2].freq, 233.0819, 1e-3);
  EXPECT_DOUBLE_EQ(notes[2].freq, notes[3].freq);
  EXPECT_NEAR(notes[4].freq, 8.1758, 1e-3);
  EXPECT_EQ(notes[5].freq, 0);
  EXPECT_EQ(notes[6].freq, 1000);
  // 7 beats at 120 per minute.
  EXPECT_DOUBLE_EQ(lib.recipe("SeX")->naturalLength(), 3500);
}

TEST(SoundLibrary, ErrorsNameFileSoundAndField) {
  struct Case {
    std::string text;
    // A part of the message that must appear, not the whole of it.
    std::string expected;
  };
  const std::string tone = R"({"type": "tone", "freq": 440, "duration": 10})";
  // Messages lead from the file to the sound to the field, and parts and notes are indexed from 0,
  // so parts[1] is the second part. In the case about total length, 110000 ms of tone and 20000 ms
  // of release make 130000, which shows that the release counts towards the limit of 120000.
  const Case cases[] = {
      {"{not json", "bad.json: not valid JSON"},
      {R"({"sound": {}})", "bad.json: sounds: must be an object"},
      {one("{}"), R"(bad.json: sound "SeX": parts: must be a non-empty array)"},
      {one(R"({"parts": []})"), R"(sound "SeX": parts: must be a non-empty array)"},
      {one(R"({"parts": [)" + tone + R"(, {"type": "tone", "freq": 5, "duration": 10}]})"),
       R"(sound "SeX": parts[1].freq: must be between 20 and 20000)"},
      {one(R"({"parts": [{"type": "tone", "duration": 10}]})"), "parts[0].freq: is required"},
      {one(R"({"parts": [{"type": "tone", "freq": "high", "duration": 10}]})"),
       "parts[0].freq: must be a number"},
      {one(R"({"parts": [{"type": "tone", "freqq": 440, "freq": 440, "duration": 10}]})"),
       "parts[0].freqq: unknown field"},
      {one(R"({"parts": [{"type": "tone", "wave": "organ", "freq": 440, "duration": 10}]})"),
       "parts[0].wave: must be one of sine"},
      {one(R"({"parts": [{"type": "chord"}]})"),
       "parts[0].type: must be one of tone, noise, notes"},
      {one(R"({"parts": [{"type": "tone", "freq": 440, "duration": 10, "envelope": {"sustain": 2}}]})"),
       "parts[0].envelope.sustain: must be between 0 and 1"},
      {one(R"({"parts": [{"type": "noise", "duration": 10, "filter": {"type": "comb", "cutoff": 1}}]})"),
       "parts[0].filter.type: must be one of lowpass"},
      {one(R"({"parts": [{"type": "notes", "notes": [["C4", 1], ["H4", 1]]}]})"),
       R"(parts[0].notes[1]: bad note name "H4")"},
      {one(R"({"parts": [{"type": "notes", "notes": [["C4", 0]]}]})"),
       "parts[0].notes[0]: beats must be above 0"},
      {one(R"({"parts": [{"type": "notes", "notes": ["C4"]}]})"),
       "parts[0].notes[0]: must be [pitch, beats]"},
      {one(R"({"parts": [{"type": "tone", "freq": 440, "duration": 110000,
               "envelope": {"release": 20000}}]})"),
       "parts: sound would last longer than 120000 ms"},
      {one(R"({"gain": -1, "parts": [)" + tone + "]}"), R"(sound "SeX": gain: must be between 0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    rt::SoundLibrary lib;
    try {
      lib.loadJson(c.text, "bad.json");
      // Not fatal, so the remaining cases still run when one recipe is wrongly accepted. An
      // exception of another type is not caught here and fails the test.
      ADD_FAILURE() << "accepted";
    } catch (const rt::SoundRecipeError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
    EXPECT_TRUE(lib.names().empty()) << "a failed file must add nothing";
  }
}

TEST(SoundLibrary, FailedLoadsChangeNothing) {
  rt::SoundLibrary lib;
  const std::string tone = R"({"parts": [{"type": "tone", "freq": 440, "duration": 10}]})";
  lib.loadJson(R"({"sounds": {"SeA": )" + tone + "}}", "a.json");
  // A second definition of a name is refused, naming where the first came from.
  try {
    // SeB is valid by itself, so finding just SeA afterwards shows that a clash refuses the whole
    // file and not merely the clashing entry.
    lib.loadJson(R"({"sounds": {"SeB": )" + tone + R"(, "SeA": )" + tone + "}}", "b.json");
    ADD_FAILURE() << "accepted";
  } catch (const rt::SoundRecipeError& e) {
    EXPECT_NE(std::string(e.what()).find(R"(b.json: sound "SeA": already defined in a.json)"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(lib.names(), std::vector<std::string>{"SeA"});
  try {
    lib.loadFile("/nonexistent/sounds.json");
    ADD_FAILURE() << "accepted";
  } catch (const rt::SoundRecipeError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/sounds.json"), std::string::npos);
  }
  EXPECT_THROW(lib.loadDirectory("/nonexistent-dir"), rt::SoundRecipeError);
  EXPECT_EQ(lib.names(), std::vector<std::string>{"SeA"});
}

}  // namespace
