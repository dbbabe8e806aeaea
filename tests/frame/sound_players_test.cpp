/*
 * Drives a MySoundManager frame by frame and reads back the volumes, positions, fade counts and
 * flags of its tracks and effects. The fixture registers three tracks and two effects, and frame()
 * moves time on by 50 ms before it runs the manager's sound step. Music goes through one current
 * track, nowBGM, so starting another track ends the old one, while different effects sound side by
 * side. A test that calls advance() alone lets time pass with no sound step, as during a
 * suspension.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/MySoundManager.h"
#include "platform/display/Event.h"
#include "platform/media/SoundChannel.h"
#include "sound_fixture.h"

namespace {

// A fade step is 100 ms, so two frames make one step. The first step falls on the first frame
// after the start: after 1, 3, 5 and 7 frames a fade has taken 1, 2, 3 and 4 steps.
constexpr double kFrameMs = 50;  // 20 fps

class SoundPlayersTest : public soundtest::SoundClockTest {
 protected:
  void SetUp() override {
    // The base goes first, so its set-up is done before sounds are registered. The own volumes
    // differ, which shows in the results: fades of b end at 0.5, and s2 sounds at 0.4.
    SoundClockTest::SetUp();
    mgr_.addBGM("a", "TestTone10s", 0, 30000, MySoundManager::VOLME_100);
    mgr_.addBGM("b", "TestTone10s", 0, 30000, MySoundManager::VOLME_50);
    mgr_.addBGM("short", "TestTone1s", 60, 30000, MySoundManager::VOLME_70);
    mgr_.addSE("s1", "TestTone300", 0, 1, MySoundManager::VOLME_90, true);
    mgr_.addSE("s2", "TestTone1s", 0, 1, MySoundManager::VOLME_40, true);
  }
  // One app frame: time passes, completions arrive, then the sound step runs.
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      advance(kFrameMs);
      mgr_._frame_loop();
    }
  }
  // The lookup is dereferenced unchecked, so these two helpers need a registered id.
  MySound& bgm(const char* id) { return *mgr_.getBGM(id); }
  MySound& se(const char* id) { return *mgr_.getSE(id); }

  // The manager reads the rate through the lambda, so a test can change rate_ while the manager
  // lives. It is declared before mgr_ so that it already holds 20 when mgr_ is built.
  double rate_ = 20;
  MySoundManager mgr_{[this] { return rate_; }};
};

TEST_F(SoundPlayersTest, TrackChangeStopsOldAtOnceAndFadesNewInTenSteps) {
  mgr_.playBGM("a");
  frame(10);
  mgr_.stopFadeBGM(1000);
  // No frame has run since stopFadeBGM(), so track a is still at the start of its fade-out.
  // Starting b cuts it off at once, and the two tracks do not overlap.
  mgr_.playFadeBGM("b", 1000);
  EXPECT_EQ(bgm("a").playFlg, 0);
  EXPECT_FALSE(bgm("a").soundChannel);
  EXPECT_EQ(mgr_.nowBGM, "b");
  EXPECT_DOUBLE_EQ(bgm("b").currentVolume(), 0);

  std::vector<double> steps;
  double last = 0;
  int frames = 0;
  // Only changes of volume are collected, because the volume holds on the frames between steps.
  // Ten steps take 1 + 9 * 2 = 19 frames; the limit of 100 ends the loop if the fade never
  // finishes.
  while (bgm("b").fadeFlg != 0 && frames < 100) {
    frame();
    ++frames;
    double v = bgm("b").currentVolume();
    if (v != last) steps.push_back(v);
    last = v;
  }
  ASSERT_EQ(steps.size(), 10u);
  // Step i adds a tenth of the track's own 0.5, not of full volume: 0.05, 0.10 and so on up to
  // 0.5.
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(steps[i], 0.05 * (i + 1), 1e-6) << i;
  EXPECT_DOUBLE_EQ(bgm("b").currentVolume(), 0.5);  // ends exactly at the track's own volume
  EXPECT_EQ(frames, 19);                            // one step per 100 ms of playback
}

TEST_F(SoundPlayersTest, FadeOutStepsDownThenStopsTheTrack) {
  mgr_.playBGM("a");
  frame(3);
  mgr_.stopFadeBGM(500);
  std::vector<double> vols;
  // The end of the fade is seen by nowBGM turning empty. 500 ms is ten frames, so 20 leaves room
  // without letting a stuck fade hang the test.
  for (int i = 0; i < 20 && mgr_.nowBGM == "a"; ++i) {
    frame();
    vols.push_back(bgm("a").currentVolume());
  }
  EXPECT_EQ(mgr_.nowBGM, "");
  EXPECT_EQ(bgm("a").playFlg, 0);
  EXPECT_FALSE(bgm("a").soundChannel);
  // Equal neighbours are allowed, since the volume may hold for a frame between two steps.
  for (size_t i = 1; i < vols.size(); ++i) EXPECT_LE(vols[i], vols[i - 1]);
}

class ShortFadeTest : public SoundPlayersTest, public ::testing::WithParamInterface<int> {};

// Fades under 100 ms have no steps: they end at the first step, never dividing by zero.
TEST_P(ShortFadeTest, FadeInEndsAtOwnVolume) {
  mgr_.playFadeBGM("b", GetParam());
  // A length of 99 ms holds 99 / 100 = 0 whole steps, and a volume shared out over zero steps
  // would be infinite or NaN. The loop also passes on an empty array, so the checks after the
  // frames are what prove that the fade ends.
  for (double v : bgm("b").fadeArray) EXPECT_TRUE(std::isfinite(v));
  EXPECT_DOUBLE_EQ(bgm("b").currentVolume(), 0);
  frame(3);
  EXPECT_EQ(bgm("b").fadeFlg, 0);
  EXPECT_DOUBLE_EQ(bgm("b").currentVolume(), 0.5);
}

TEST_P(ShortFadeTest, FadeOutStopsAtFirstStep) {
  mgr_.playBGM("a");
  frame(2);
  mgr_.stopFadeBGM(GetParam());
  for (double v : bgm("a").fadeArray) EXPECT_TRUE(std::isfinite(v));
  frame(3);
  EXPECT_EQ(mgr_.nowBGM, "");
  EXPECT_EQ(bgm("a").playFlg, 0);
}

INSTANTIATE_TEST_SUITE_P(OneTo99Ms, ShortFadeTest, ::testing::Values(1, 50, 99));

TEST_F(SoundPlayersTest, MutedFadeInPlaysSilentlyAndUnmuteGivesFullVolume) {
  mgr_.volOffBGM();
  mgr_.playFadeBGM("a", 1000);
  // A fade-in asked for under mute is not started: fadeFlg stays 0, and unmuting goes straight to
  // the own volume. A fade already running when the mute comes is held instead, as the next test
  // shows.
  EXPECT_EQ(bgm("a").fadeFlg, 0);
  frame(4);
  EXPECT_DOUBLE_EQ(bgm("a").currentVolume(), 0);
  mgr_.volOnBGM();
  EXPECT_DOUBLE_EQ(bgm("a").currentVolume(), 1.0);
}

TEST_F(SoundPlayersTest, MuteHoldsAFadeAndUnmuteResumesItsSteps) {
  mgr_.playFadeBGM("a", 1000);
  frame(6);  // three steps: 0.3
  ASSERT_NEAR(bgm("a").currentVolume(), 0.3, 1e-6);
  mgr_.volOffBGM();
  EXPECT_DOUBLE_EQ(bgm("a").currentVolume(), 0);
  // Ten frames would be five more steps, but the count must stay at 3 while muted.
  frame(10);
  EXPECT_EQ(bgm("a").fadeCnt, 3);
  EXPECT_DOUBLE_EQ(bgm("a").currentVolume(), 0);
  mgr_.volOnBGM();
  // Unmuting first gives the full own volume. The next step then takes the fourth entry, 0.4,
  // because the fade goes on from the held count.
  EXPECT_DOUBLE_EQ(bgm("a").currentVolume(), 1.0);
  frame(2);
  EXPECT_NEAR(bgm("a").currentVolume(), 0.4, 1e-6);
  EXPECT_EQ(bgm("a").fadeFlg, 2);
}

TEST_F(SoundPlayersTest, PauseDuringFadeInResumesAtPositionAndSameEntry) {
  mgr_.playFadeBGM("a", 1000);
  frame(8);  // 400 ms, four steps
  const double pos = bgm("a").position();
  const int cnt = bgm("a").fadeCnt;
  mgr_.chudanBGM();
  EXPECT_FALSE(bgm("a").soundChannel);
  EXPECT_EQ(bgm("a").chudanFlg, 1);
  advance(60000);     // suspended: no frames run
  mgr_.playBGM("a");  // the current track, paused: nothing
  EXPECT_FALSE(bgm("a").soundChannel);
  mgr_.rePlayBGM();
  // The minute spent suspended must not count towards the position or the fade: both go on from
  // the values saved before the pause, four steps and 0.4.
  EXPECT_NEAR(bgm("a").position(), pos, 1);
  EXPECT_EQ(bgm("a").fadeFlg, 2);
  EXPECT_EQ(bgm("a").fadeCnt, cnt);
  EXPECT_NEAR(bgm("a").currentVolume(), 0.1 * cnt, 1e-6);
  frame(2);
  EXPECT_EQ(bgm("a").fadeCnt, cnt + 1);
}

TEST_F(SoundPlayersTest, SecondPauseKeepsTheFirstPosition) {
  mgr_.playBGM("a");
  frame(4);
  mgr_.chudanBGM();
  const double pos = bgm("a").chudan_position;
  // The first pause has already let go of the channel, so reading the position again here would
  // lose the place to resume from.
  mgr_.chudanBGM();
  EXPECT_DOUBLE_EQ(bgm("a").chudan_position, pos);
  mgr_.rePlayBGM();
  EXPECT_NEAR(bgm("a").position(), pos, 1);
}

TEST_F(SoundPlayersTest, ResumedTrackRepeatsFromItsStartOffset) {
  mgr_.playBGM("short");  // 1000 ms, starts at 60
  EXPECT_NEAR(bgm("short").position(), 60, 1);
  frame(10);  // 560
  mgr_.chudanBGM();
  EXPECT_NEAR(bgm("short").chudan_position, 560, 1);
  advance(5000);
  mgr_.rePlayBGM();
  EXPECT_NEAR(bgm("short").position(), 560, 1);
  // Nine frames take 560 to 1010, past the end at 1000. The repeat must start from the registered
  // offset 60, and the bound of 200 rules out one that starts from the resume point 560.
  frame(9);  // 1010: the play has ended and the repeat began at 60
  EXPECT_EQ(bgm("short").playFlg, 1);
  EXPECT_EQ(bgm("short").loop_cnt, 1);
  EXPECT_LT(bgm("short").position(), 200);
  EXPECT_GE(bgm("short").position(), 60);
}

TEST_F(SoundPlayersTest, EffectReplayCutsItselfButNotOthers) {
  mgr_.playSE("s2");
  frame(2);
  mgr_.playSE("s1");
  frame(2);
  // Keeps hold of the first channel, so that it can still be asked whether it plays after the
  // replay has put another in its place.
  auto first = se("s1").soundChannel;
  EXPECT_NEAR(first->position(), 100, 1);
  mgr_.playSE("s1");
  EXPECT_FALSE(first->playing());
  EXPECT_NEAR(se("s1").position(), 0, 1);
  EXPECT_NEAR(se("s2").position(), 200, 1);  // the other effect sounds on
  EXPECT_EQ(se("s2").playFlg, 1);
  frame(7);  // 350 ms: s1 has ended, once
  EXPECT_EQ(se("s1").playFlg, 0);
  EXPECT_FALSE(se("s1").soundChannel);
}

TEST_F(SoundPlayersTest, SuspendPausesOnlySoundingEffectsAndResumeBringsThemBack) {
  mgr_.playSE("s1");
  mgr_.playSE("s2");
  frame(8);  // s1 (300 ms) is over, s2 at 400
  ASSERT_EQ(se("s1").playFlg, 0);
  mgr_.chudanSEAll();
  EXPECT_EQ(se("s1").chudanFlg, 0);
  EXPECT_EQ(se("s2").chudanFlg, 1);
  advance(10000);
  mgr_.rePlaySEAll();
  EXPECT_EQ(se("s1").playFlg, 0);
  EXPECT_NEAR(se("s2").position(), 400, 1);
  // 400 + 650 = 1050 ms, just past the 1000 ms of s2.
  frame(13);  // 650 ms more: s2 plays on to its end and stops
  EXPECT_EQ(se("s2").playFlg, 0);

  // Stopping everything forgets paused effects.
  mgr_.playSE("s2");
  mgr_.chudanSEAll();
  mgr_.stopSEAll();
  mgr_.rePlaySEAll();
  EXPECT_EQ(se("s2").playFlg, 0);
}

TEST_F(SoundPlayersTest, MutedEffectsPlaySilentlyAtTheirOwnVolumeOnceUnmuted) {
  mgr_.volOffSE();
  mgr_.playSE("s2");
  EXPECT_DOUBLE_EQ(se("s2").currentVolume(), 0);
  mgr_.volOnSE();
  EXPECT_NEAR(se("s2").currentVolume(), 0.4, 1e-6);
  mgr_.volOffSE();
  EXPECT_DOUBLE_EQ(se("s2").currentVolume(), 0);
  // s1 was not played here, yet it is marked too: the mute reaches registered effects whether or
  // not they are sounding.
  EXPECT_EQ(se("s1").offFlg, 1);
  EXPECT_EQ(bgm("a").offFlg, 0);  // music is muted apart
}

TEST_F(SoundPlayersTest, RegistrationRules) {
  mgr_.addSE("s1", "TestTone1s", 0, 1, 0.1);  // a second registration is ignored
  EXPECT_EQ(se("s1").SoundClass, "TestTone300");
  EXPECT_DOUBLE_EQ(se("s1").defVol, 0.9);
  // Out-of-range values are brought into range instead of being refused: a volume of 3.0 becomes
  // 2.5, zero loops become 1, and NaN for volume or start time becomes 0.
  mgr_.addSE("loud", "TestTone300", 0, 0, 3.0);
  EXPECT_DOUBLE_EQ(se("loud").defVol, 2.5);
  EXPECT_EQ(se("loud").loops, 1);
  EXPECT_FALSE(se("loud").sound);  // prepared on first play
  mgr_.addSE("bad", "TestTone300", NAN, 1, NAN);
  EXPECT_DOUBLE_EQ(se("bad").defVol, 0);
  EXPECT_DOUBLE_EQ(se("bad").startTime, 0);
  mgr_.addSE("", "TestTone300", 0, 1, 1);
  EXPECT_EQ(mgr_.getSE(""), nullptr);
  EXPECT_TRUE(se("s1").sound);  // sugu: prepared at once
  EXPECT_FALSE(bgm("a").sound);
}

TEST_F(SoundPlayersTest, UnknownIdsAndSoundsAreHarmless) {
  mgr_.playBGM("a");
  mgr_.playBGM("nope");
  EXPECT_EQ(mgr_.nowBGM, "a");
  mgr_.playSE("nope");
  mgr_.addSE("ghost", "NoSuchSoundClass", 0, 1, 1);
  mgr_.playSE("ghost");
  EXPECT_EQ(se("ghost").playFlg, 0);
  mgr_.addBGM("ghostTrack", "NoSuchSoundClass", 0, 3, 1);
  mgr_.playFadeBGM("ghostTrack", 1000);
  frame(3);
  mgr_.stopFadeBGM(1000);
  EXPECT_EQ(mgr_.nowBGM, "");
  // With no current track, pausing and resuming just have to return, so no expectation follows.
  mgr_.chudanBGM();
  mgr_.rePlayBGM();
}

TEST_F(SoundPlayersTest, FrameHookStepsOnEnterFrameExceptAtRateZero) {
  mgr_.playFadeBGM("a", 1000);
  // This makes a fade step due without taking it. The broadcast at rate 0 must leave it untaken;
  // the same broadcast at rate 20 takes it with no further time passing.
  advance(kFrameMs);
  rate_ = 0;
  rt::EventDispatcher::broadcast(rt::Event(rt::Event::ENTER_FRAME));
  EXPECT_EQ(bgm("a").fadeCnt, 0);
  rate_ = 20;
  rt::EventDispatcher::broadcast(rt::Event(rt::Event::ENTER_FRAME));
  EXPECT_EQ(bgm("a").fadeCnt, 1);
}

}  // namespace
