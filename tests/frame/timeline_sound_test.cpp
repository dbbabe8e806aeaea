// The art's own sound cues: a `sound` action on a clip's frame plays that effect through the
// game's sound catalogue while the application runs, and nothing once it is gone.
#include <gtest/gtest.h>

#include "frame/MySound.h"
#include "frame/SoundMaster.h"
#include "main_fixture.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Symbol.h"

namespace {

constexpr const char* kCueArt = R"({"symbols": {
  "CueTestClip": {"type": "clip", "frames": 3, "stops": [3],
                  "actions": [{"frame": 2, "do": "sound", "id": "seTap"}]}
}})";

TEST(TimelineSound, AFrameCuePlaysItsEffectWhileTheAppRuns) {
  maintest::DataDir dir;
  maintest::AppRun run(dir.path());
  run.toTitle();
  auto err = rt::loadAssetJson(kCueArt, "cue.json", rt::symbols());
  ASSERT_FALSE(err) << err->text();
  auto* tap = run.main()->soundMaster->mySoundManager.getSE(SoundMaster::SE_TAP);
  ASSERT_NE(tap, nullptr);
  ASSERT_EQ(tap->playFlg, 0);

  auto clip = rt::symbols().instantiateAs<rt::MovieClip>("CueTestClip");
  ASSERT_TRUE(clip);
  clip->gotoAndStop(2);
  EXPECT_EQ(tap->playFlg, 1) << "the cue on frame 2 played the tap effect";

  run.host.reset();
  clip->gotoAndStop(1);
  clip->gotoAndStop(2);  // no application: the cue has nowhere to go and does nothing
}

}  // namespace
