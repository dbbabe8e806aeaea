// The catalog's clips whose timing the code relies on but does not look up by name: the sound
// cues of the opening's box, its page riffle and the reward icon, and the frames they stop on.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/display/Symbol.h"

namespace {

struct Timing {
  const char* clip;
  int frames;
  std::set<int> stops;
  std::map<int, std::vector<std::string>> sounds;  // every sound cue, by frame
};

void PrintTo(const Timing& t, std::ostream* os) {
  *os << t.clip;
}

class ClipTiming : public ::testing::TestWithParam<Timing> {
 protected:
  static void SetUpTestSuite() {
    auto err = rt::loadAssetLibrary(rt::packagedAssetsDir(), lib());
    ASSERT_FALSE(err) << err->text();
  }
  static rt::SymbolLibrary& lib() {
    static rt::SymbolLibrary l;
    return l;
  }
};

TEST_P(ClipTiming, StopsAndSoundCuesStandOnTheirFrames) {
  const Timing t = GetParam();
  auto def = lib().clip(t.clip);
  ASSERT_TRUE(def) << t.clip;
  EXPECT_EQ(def->totalFrames, t.frames);
  std::set<int> stops;
  std::map<int, std::vector<std::string>> sounds;
  for (const auto& [frame, actions] : def->actions)
    for (const auto& a : actions) {
      if (a.kind == rt::FrameAction::Kind::Stop) stops.insert(frame);
      if (a.kind == rt::FrameAction::Kind::Sound) sounds[frame].push_back(a.arg);
    }
  EXPECT_EQ(stops, t.stops);
  EXPECT_EQ(sounds, t.sounds);
}

std::map<int, std::vector<std::string>> riffleCues() {
  std::map<int, std::vector<std::string>> cues = {{6, {"albumMekuri"}}, {94, {"albumMekuri"}}};
  for (int f : {12, 18, 24, 30, 36, 42, 64, 70, 76, 82, 88}) cues[f] = {"sePageSmall"};
  return cues;
}

INSTANTIATE_TEST_SUITE_P(
    Clips, ClipTiming,
    ::testing::Values(Timing{"OpBox", 16, {1, 14, 15, 16}, {{10, {"se_op_4", "sePutBook"}}}},
                      Timing{"OpPageRiffle", 114, {114}, riffleCues()},
                      Timing{"RewardIcon", 29, {2, 29}, {{15, {"seHoushuKira"}}}},
                      Timing{"OpFrontPageAnimation", 27, {1, 27}, {}},
                      Timing{"OpTalkAria", 14, {14}, {}}),
    [](const auto& info) { return std::string(info.param.clip); });

}  // namespace
