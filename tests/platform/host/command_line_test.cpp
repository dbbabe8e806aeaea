/*
 * Exercises the two ways a run is described, command line arguments and a JSON list of steps, by
 * feeding literal input and checking the parsed result or the error text. Arguments go through
 * parseCommandLine into options, which commandLineSteps turns into a step list and resolveSettings
 * into settings. Scripts go through parseScript straight to the same kind of step. Failures are
 * expected as an empty result plus a message in the err string, so the bad input cases check both.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/host/CommandLine.h"
#include "platform/host/HostScript.h"
#include "temp_dir.h"

namespace {

using Kind = rt::ScriptStep::Kind;

// Covers both spellings of an option with a value, as two arguments and joined by an equals sign.
// The joined tap also shows that coordinates may be negative, fractional or in exponent form: 2e2
// is read as 200. Its frame 40 equals the frame count, which is the last frame a tap may name. No
// s.json is created here, so parsing has to succeed without reading the settings file.
TEST(CommandLine, ParsesEveryOption) {
  std::string err;
  auto o = rt::parseCommandLine({"--headless",
                                 "--frames",
                                 "40",
                                 "--tap",
                                 "320,560@3",
                                 "--tap=-1.5,2e2@40",
                                 "--shot",
                                 "out.png",
                                 "--tree",
                                 "--data-dir",
                                 "/tmp/d",
                                 "--settings",
                                 "s.json",
                                 "--seed",
                                 "7",
                                 "--profile",
                                 "ios",
                                 "--set",
                                 "server_host=127.0.0.1:9",
                                 "--set",
                                 "push_host=p"},
                                &err);
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 40);
  ASSERT_EQ(o->taps.size(), 2u);
  EXPECT_EQ(o->taps[0], (rt::RunOptions::Tap{320, 560, 3}));
  EXPECT_EQ(o->taps[1], (rt::RunOptions::Tap{-1.5, 200, 40}));
  EXPECT_EQ(o->shotPath, "out.png");
  EXPECT_TRUE(o->tree);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->settingsPath, "s.json");
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->profile, "ios");
  EXPECT_EQ(o->sets, (std::vector<std::string>{"server_host=127.0.0.1:9", "push_host=p"}));
}

TEST(CommandLine, BadArgumentsAreErrorsWithAMessage) {
  // Frame counts must be whole, not negative and within range, with nothing after the digits. Tap
  // frames start at 1 and may not pass the frame count, so a tap at 6 in a run of 5 is refused.
  // Flags take no value, a file name may not be empty, and a script excludes both frames and taps.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},
      {"--frames", "ten"},
      {"--frames", "-1"},
      {"--frames", "12x"},
      {"--frames", "99999999999"},
      {"--tap", "1,2"},
      {"--tap", "1@2"},
      {"--tap", "a,2@3"},
      {"--tap", "1,2@0"},
      {"--tap", "1,2@x"},
      {"--tap", "nan,2@1"},
      {"--frames", "5", "--tap", "1,2@6"},
      {"--seed", "-3"},
      {"--seed"},
      {"--shot"},
      {"--shot", ""},
      {"--headless=yes"},
      {"--bogus"},
      {"stray"},
      {"--script", "s.json", "--frames", "3"},
      {"--script", "s.json", "--tap", "1,1@1"},
  };
  for (const auto& args : bad) {
    std::string err;
    std::string joined;
    // The arguments are joined only to label a failure, since the loop would otherwise not show
    // which case broke.
    for (const auto& a : args) joined += a + " ";
    EXPECT_FALSE(rt::parseCommandLine(args, &err)) << joined;
    EXPECT_FALSE(err.empty()) << joined;
  }
}

TEST(CommandLine, ScriptImpliesHeadless) {
  std::string err;
  auto o = rt::parseCommandLine({"--script", "run.json"}, &err);
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->headless);
}

// The taps are given out of order on purpose: the steps must come out sorted by frame. The tap at
// 1 needs no frames before it, the tap at 4 comes after 4 - 1 = 3 frames, and the remaining 10 - 3
// = 7 frames follow it.
TEST(CommandLine, TapsBecomeStepsBeforeTheirFrame) {
  std::string err;
  auto o = rt::parseCommandLine({"--frames", "10", "--tap", "5,6@4", "--tap", "1,2@1"}, &err);
  ASSERT_TRUE(o) << err;
  auto steps = rt::commandLineSteps(*o);
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].kind, Kind::Tap);  // before frame 1
  EXPECT_EQ(steps[0].x, 1);
  EXPECT_EQ(steps[1].kind, Kind::Frames);
  EXPECT_EQ(steps[1].frames, 3);
  EXPECT_EQ(steps[2].kind, Kind::Tap);  // before frame 4
  EXPECT_EQ(steps[2].y, 6);
  EXPECT_EQ(steps[3].kind, Kind::Frames);
  EXPECT_EQ(steps[3].frames, 7);
}

// With neither frames nor taps the run is a single frame. A tap at frame 5 with no frame count
// gives four frames, the tap, then one more frame so that the tap is seen by the frame it names.
TEST(CommandLine, WithoutFramesRunsToTheLastTapOrOneFrame) {
  rt::RunOptions o;
  auto steps = rt::commandLineSteps(o);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].frames, 1);
  o.taps.push_back({1, 1, 5});
  steps = rt::commandLineSteps(o);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].frames, 4);
  EXPECT_EQ(steps[1].kind, Kind::Tap);
  EXPECT_EQ(steps[2].frames, 1);  // frame 5 itself
}

TEST(CommandLine, SettingsLayersInOrder) {
  const testutil::TempDir dir("command-line-test");
  std::string path = dir.path() + "/cl_settings.json";
  std::ofstream(path) << R"({"profile": "android", "server_host": "a.example"})";
  std::string err;
  // The file sets both values and the options override one each: the profile option turns android
  // into ios, and the set option replaces the host. A value left at what the file says would mean
  // the layers were applied in the wrong order.
  auto o = rt::parseCommandLine(
      {"--settings", path, "--profile", "ios", "--set", "server_host=b.example"}, &err);
  ASSERT_TRUE(o) << err;
  auto s = rt::resolveSettings(*o, &err);
  ASSERT_TRUE(s) << err;
  EXPECT_EQ(s->profile, "ios");
  EXPECT_EQ(s->serverHost, "b.example");

  // These arguments are well formed, so parsing accepts them; the unknown profile, unknown key and
  // absent file are found only when the settings are resolved.
  for (auto args : std::vector<std::vector<std::string>>{
           {"--profile", "beos"}, {"--set", "nokey=1"}, {"--settings", path + ".missing"}}) {
    o = rt::parseCommandLine(args, &err);
    ASSERT_TRUE(o) << err;
    // Emptied so that the check below can only pass on a message written by resolveSettings.
    err.clear();
    EXPECT_FALSE(rt::resolveSettings(*o, &err)) << args[0];
    EXPECT_FALSE(err.empty());
  }
}

TEST(HostScript, ParsesEveryStep) {
  std::string err;
  auto steps = rt::parseScript(R"([
      {"frames": 3}, {"tap": [10, 20.5]},
      {"touch": {"id": 1, "phase": "move", "x": 1, "y": 2}},
      {"deactivate": true}, {"away_seconds": 900}, {"activate": true},
      {"shot": "a.png"}, {"tree": true}, {"restart": true}, {"exit": true},
      {"drag": {"path": [[610, 880], [610, 1000.5]], "frames": 12}}])",
                               "s.json", &err);
  ASSERT_TRUE(steps) << err;
  ASSERT_EQ(steps->size(), 11u);
  // Listed in the order of the script above, one kind per step. The size assertion before it keeps
  // the loop from indexing past the end of the parsed list.
  const Kind kinds[] = {Kind::Frames,      Kind::Tap,      Kind::Touch, Kind::Deactivate,
                        Kind::AwaySeconds, Kind::Activate, Kind::Shot,  Kind::Tree,
                        Kind::Restart,     Kind::Exit,     Kind::Drag};
  for (size_t i = 0; i < 11; ++i) EXPECT_EQ((*steps)[i].kind, kinds[i]) << i;
  EXPECT_EQ((*steps)[0].frames, 3);
  EXPECT_EQ((*steps)[1].y, 20.5);
  EXPECT_EQ((*steps)[2].touchId, 1);
  EXPECT_EQ((*steps)[2].phase, rt::TouchPhase::Move);
  EXPECT_EQ((*steps)[4].seconds, 900);
  EXPECT_EQ((*steps)[6].path, "a.png");
  EXPECT_EQ((*steps)[10].points, (std::vector<rt::Point>{{610, 880}, {610, 1000.5}}));
  EXPECT_EQ((*steps)[10].frames, 12);
}

// Each message has to name the script and contain a word that leads to the mistake. Positions in
// messages count from 1: the bare 5 after one good step is reported as step 2, and the short pair
// after one good pair as point 2.
TEST(HostScript, BadScriptsNameTheFileAndTheStep) {
  struct Case {
    const char* json;
    const char* mustMention;
  };
  const Case cases[] = {
      {"", "not valid JSON"},
      {"[{\"frames\": 1},", "not valid JSON"},
      {"{\"frames\": 1}", "list of steps"},
      {"[{\"frames\": 1}, 5]", "step 2"},
      {"[{}]", "exactly one key"},
      {"[{\"frames\": 1, \"tree\": true}]", "exactly one key"},
      {"[{\"frames\": -1}]", "frames"},
      {"[{\"frames\": 1.5}]", "whole number"},
      {"[{\"frames\": \"3\"}]", "number"},
      {"[{\"frames\": 1e12}]", "frames"},
      {"[{\"tap\": [1]}]", "tap"},
      {"[{\"tap\": [1, \"2\"]}]", "y"},
      {"[{\"tap\": {\"x\": 1}}]", "tap"},
      {"[{\"touch\": {\"id\": 0, \"phase\": \"hover\", \"x\": 1, \"y\": 1}}]", "phase"},
      {"[{\"touch\": {\"id\": 0, \"phase\": \"begin\", \"x\": 1}}]", "\"y\""},
      {"[{\"touch\": {\"id\": -1, \"phase\": \"begin\", \"x\": 1, \"y\": 1}}]", "id"},
      {"[{\"touch\": {\"id\": 0, \"phase\": \"end\", \"x\": 1, \"y\": 1, \"z\": 0}}]", "\"z\""},
      {"[{\"touch\": [0]}]", "touch"},
      {"[{\"deactivate\": false}]", "true"},
      {"[{\"activate\": 1}]", "true"},
      {"[{\"away_seconds\": -5}]", "away_seconds"},
      {"[{\"away_seconds\": \"x\"}]", "away_seconds"},
      {"[{\"shot\": \"\"}]", "file name"},
      {"[{\"shot\": 3}]", "file name"},
      {"[{\"jump\": true}]", "unknown step \"jump\""},
      {"[{\"tap_on\": \"\"}]", "tap_on"},
      {"[{\"tap_on\": 3}]", "tap_on"},
      {"[{\"tap_on\": \"main.\\u0001\"}]", "control character"},
      {"[{\"drag\": [[1, 2], [3, 4]]}]", "drag"},
      {"[{\"drag\": {\"path\": [[1, 2]]}}]", "\"frames\""},
      {"[{\"drag\": {\"path\": [[1, 2]], \"frames\": 0}}]", "frames"},
      {"[{\"drag\": {\"path\": [], \"frames\": 3}}]", "path"},
      {"[{\"drag\": {\"path\": [[1, 2], [3]], \"frames\": 3}}]", "point 2"},
      {"[{\"drag\": {\"path\": [[1, \"2\"]], \"frames\": 3}}]", "y"},
      {"[{\"drag\": {\"path\": [[1, 2]], \"frames\": 3, \"x\": 1}}]", "\"x\""},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_FALSE(rt::parseScript(c.json, "run.json", &err)) << c.json;
    // The name passed in is only a label for messages; the text comes from the first argument and
    // no file is opened here.
    EXPECT_NE(err.find("run.json"), std::string::npos) << err;
    EXPECT_NE(err.find(c.mustMention), std::string::npos) << c.json << " -> " << err;
  }
}

TEST(HostScript, ParsesTapOnWithItsPath) {
  std::string err;
  auto steps =
      rt::parseScript(R"([{"tap_on": "main.GameScene.footer.toCatalog"}])", "s.json", &err);
  ASSERT_TRUE(steps) << err;
  ASSERT_EQ(steps->size(), 1u);
  EXPECT_EQ((*steps)[0].kind, Kind::TapOn);
  EXPECT_EQ((*steps)[0].path, "main.GameScene.footer.toCatalog");
}

// The explicit length of 8 keeps the NUL and the seven letters after it; built from the literal
// alone, the string would stop at the NUL and be empty, and the case would test a valid script.
TEST(HostScript, NothingMayFollowTheList) {
  // A NUL byte once ended the text for the JSON reader, hiding what followed.
  for (const std::string& tail : {std::string("\0garbage", 8), std::string(" garbage")}) {
    std::string err;
    EXPECT_FALSE(rt::parseScript("[{\"frames\": 1}]" + tail, "run.json", &err));
    EXPECT_NE(err.find("run.json"), std::string::npos) << err;
  }
}

// The directory in this path is not created by the test, so loading has to fail at reading, before
// there is any text to parse.
TEST(HostScript, MissingFileIsAnError) {
  std::string err;
  EXPECT_FALSE(rt::loadScript(::testing::TempDir() + "none/run.json", &err));
  EXPECT_NE(err.find("cannot read"), std::string::npos);
}

}  // namespace
