/*
 * Plays sounds of constant level on a silent device and checks position, completion, looping,
 * stopping and mixing. Time comes from a manual clock, so results don't depend on how fast the
 * test runs. A frame first advances that clock and then runs the main loop's between-frame work,
 * where completion events are delivered; some tests do the two steps apart to look at the state in
 * between. The last test stands outside the fixture and waits in real time for the device path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "platform/device/Clock.h"
#include "platform/device/MainLoop.h"
#include "platform/media/Audio.h"
#include "platform/media/Mixer.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"

namespace {

// The sample count is the duration times the sample rate, rounded down, so 1000 ms gives exactly
// kSampleRate samples. The default level 0.25 is exact in binary, which keeps the sums in the mix
// test exact too.
std::shared_ptr<rt::Sound> constantSound(double ms, float level = 0.25f) {
  auto pcm = std::make_shared<rt::SoundPcm>();
  pcm->samples.assign(static_cast<size_t>(ms * rt::SoundPcm::kSampleRate / 1000.0), level);
  return std::make_shared<rt::Sound>("Test", pcm);
}

// Silent device on the virtual clock: a frame moves the clock, then the host
// runs the between-frame work.
class SoundChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::installClock(&clock_);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs in another audio
    // mode.
    ASSERT_EQ(rt::audio::init(rt::audio::Mode::Silent), rt::audio::Mode::Silent);
  }
  void TearDown() override {
    for (auto& c : keep_) c->stop();
    rt::mainloop::runBetweenFrames();
  }
  void frame(double ms) {
    clock_.advance(ms);
    rt::mainloop::runBetweenFrames();
  }
  // Counts completions and checks they arrive on this (the main) thread.
  int& countCompletions(rt::SoundChannel& ch) {
    counts_.push_back(std::make_unique<int>(0));
    int* n = counts_.back().get();
    listeners_.emplace_back(ch.addEventListener(rt::Event::SOUND_COMPLETE, [n, this](rt::Event& e) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread_);
      EXPECT_EQ(e.type, rt::Event::SOUND_COMPLETE);
      ++*n;
    }));
    return *n;
  }

  rt::ManualClock clock_{1.7e12, 5000};
  std::thread::id mainThread_ = std::this_thread::get_id();
  std::vector<std::shared_ptr<rt::SoundChannel>> keep_;
  std::vector<std::unique_ptr<int>> counts_;
  // Declared after counts_ and so destroyed before it: the listeners hold raw pointers to those
  // counters.
  std::vector<rt::ScopedListener> listeners_;
};

TEST_F(SoundChannelTest, PositionFollowsTheClockFromTheStartOffset) {
  auto s = constantSound(1000);
  EXPECT_DOUBLE_EQ(s->length(), 1000);
  auto a = s->play();
  auto b = s->play(300);
  EXPECT_DOUBLE_EQ(a->position(), 0);
  EXPECT_DOUBLE_EQ(b->position(), 300);
  // Five frames of 50 ms: a goes from 0 to 250, b from 300 to 550.
  for (int i = 0; i < 5; ++i) frame(50);
  EXPECT_NEAR(a->position(), 250, 0.05);
  EXPECT_NEAR(b->position(), 550, 0.05);
  // A play started later only counts time from its own start.
  auto c = s->play();
  frame(1000.0 / 24);
  EXPECT_NEAR(c->position(), 1000.0 / 24, 1.0);
  keep_ = {a, b, c};
}

TEST_F(SoundChannelTest, CompletesOnceAtTheEndDuringTheBetweenFrameWork) {
  auto ch = constantSound(500)->play();
  int& done = countCompletions(*ch);
  for (int i = 0; i < 4; ++i) frame(100);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(ch->playing());
  // Reaches 500 ms on the clock without running the main loop, which separates the end of the
  // sound from the report of it.
  clock_.advance(100);
  EXPECT_EQ(done, 0) << "completion must wait for the main loop";
  rt::mainloop::runBetweenFrames();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(ch->playing());
  EXPECT_DOUBLE_EQ(ch->position(), 500);
  for (int i = 0; i < 5; ++i) frame(100);
  EXPECT_EQ(done, 1);
}

TEST_F(SoundChannelTest, LoopsRepeatFromTheStartOffsetAndCompleteAfterTheLast) {
  // Each loop runs from 100 to 500, so three loops take 3 * 400 = 1200 ms. The frames below add up
  // to 400 + 200 + 599 + 1, which puts the completion exactly on the last one.
  auto ch = constantSound(500)->play(100, 3);
  int& done = countCompletions(*ch);
  frame(400);  // first play ends exactly here; the second begins
  EXPECT_EQ(done, 0);
  EXPECT_NEAR(ch->position(), 100, 0.05);
  frame(200);
  // 600 ms in, the second loop has played 200 ms, and counting from the start offset gives 300.
  EXPECT_NEAR(ch->position(), 300, 0.05);
  frame(599);
  EXPECT_EQ(done, 0);
  frame(1);
  EXPECT_EQ(done, 1);
  EXPECT_DOUBLE_EQ(ch->position(), 500);
}

TEST_F(SoundChannelTest, LongFrameSpanningSeveralLoopsStillCompletesOnce) {
  auto ch = constantSound(100)->play(0, 5);
  int& done = countCompletions(*ch);
  // All five loops need 500 ms, so this one frame passes the end of each of them.
  frame(10000);
  EXPECT_EQ(done, 1);
}

TEST_F(SoundChannelTest, StopFreezesPositionAndSilencesTheCompletion) {
  auto s = constantSound(300);
  auto a = s->play();
  auto b = s->play();
  int& doneA = countCompletions(*a);
  int& doneB = countCompletions(*b);
  frame(120);
  a->stop();
  EXPECT_NEAR(a->position(), 120, 0.05);
  // b reaches its end, but is stopped before the main loop could report it.
  clock_.advance(500);
  b->stop();
  rt::mainloop::runBetweenFrames();
  frame(500);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 0);
  EXPECT_NEAR(a->position(), 120, 0.05);
  EXPECT_DOUBLE_EQ(b->position(), 300);
  a->stop();  // twice is harmless
}

TEST_F(SoundChannelTest, StartAtOrPastTheEndCompletesOnTheNextPoll) {
  // At the end, past it, and a value far too large for any integer sample index, which must be
  // limited before it is converted. Nothing is left to play, so the 30000 loops must not lead to
  // 30000 completions.
  for (double start : {1000.0, 5000.0, 1e300}) {
    auto ch = constantSound(1000)->play(start, 30000);
    int& done = countCompletions(*ch);
    EXPECT_EQ(done, 0);
    rt::mainloop::runBetweenFrames();
    EXPECT_EQ(done, 1) << start;
    EXPECT_DOUBLE_EQ(ch->position(), 1000);
  }
}

TEST_F(SoundChannelTest, BadStartAndVolumeValuesAreMadeSafe) {
  auto s = constantSound(200);
  // A negative start becomes 0 and a volume that is not a number becomes 0. Volumes above 1 are
  // legal, as the 1.5 below shows.
  auto ch = s->play(-50, 0, std::nan(""));
  EXPECT_DOUBLE_EQ(ch->position(), 0);
  EXPECT_DOUBLE_EQ(ch->volume(), 0);
  ch->setVolume(-1);
  EXPECT_DOUBLE_EQ(ch->volume(), 0);
  ch->setSoundTransform({1.5});
  EXPECT_DOUBLE_EQ(ch->soundTransform().volume, 1.5);
  int& done = countCompletions(*ch);
  frame(200);
  EXPECT_EQ(done, 1) << "loops below 1 play once";
}

// The mix is what the device callback would send: voices add up, each
// scaled by its channel's volume, and the sum is clipped rather than wrapped.
TEST_F(SoundChannelTest, VolumeScalesTheMixAndTheMixClips) {
  auto s = constantSound(1000, 0.25f);
  auto a = s->play(0, 1, 1.0);
  auto b = s->play(0, 1, 2.0);
  // Room for 64 stereo frames, left and right interleaved.
  std::vector<float> out(2 * 64);
  auto& mixer = rt::audio::detail::Mixer::get();
  mixer.render(out.data(), 64);
  // 0.25 * 1 + 0.25 * 2 = 0.75, the same on both sides.
  EXPECT_FLOAT_EQ(out[0], 0.75f);
  EXPECT_FLOAT_EQ(out[1], 0.75f);
  // The sum is now 0.25 + 0.25 * 8 = 2.25, which is clipped to 1. The channel still reports 8,
  // since the limit applies to the mix and not to the volume.
  b->setVolume(8);
  EXPECT_DOUBLE_EQ(b->volume(), 8);
  mixer.render(out.data(), 64);
  EXPECT_FLOAT_EQ(out[10], 1.0f);
  a->setVolume(0);
  b->setVolume(0);
  mixer.render(out.data(), 64);
  EXPECT_FLOAT_EQ(out[10], 0.0f);
  a->stop();
  b->stop();
  mixer.render(out.data(), 64);
  EXPECT_FLOAT_EQ(out[10], 0.0f);
}

// What a player that repeats by itself does: start the next play from the
// completion handler, and drop the old channel there.
TEST_F(SoundChannelTest, CompletionHandlerMayDropItsChannelAndPlayAgain) {
  auto s = constantSound(100);
  std::shared_ptr<rt::SoundChannel> current = s->play();
  int plays = 1;
  // A std::function that captures itself by reference, so the handler can register again on each
  // new channel. The returned handle is dropped, and the listener must stay registered regardless
  // or plays would remain 1.
  std::function<void()> watch = [&] {
    current->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event&) {
      if (plays == 3) {
        current.reset();
        return;
      }
      ++plays;
      current = s->play();  // the finished channel dies here, mid-dispatch
      watch();
    });
  };
  watch();
  // 500 ms in all, more than the 300 ms that three plays need, so a fourth play would have time to
  // show up in the count.
  for (int i = 0; i < 10; ++i) frame(50);
  EXPECT_EQ(plays, 3);
  EXPECT_EQ(current, nullptr);
}

TEST_F(SoundChannelTest, ChannelNobodyHoldsPlaysToItsEndAndIsReleased) {
  auto& mixer = rt::audio::detail::Mixer::get();
  // Compared with the count at the start, so voices left over from elsewhere don't matter.
  size_t before = mixer.voiceCount();
  constantSound(200)->play();
  EXPECT_EQ(mixer.voiceCount(), before + 1);
  frame(100);
  EXPECT_EQ(mixer.voiceCount(), before + 1);
  frame(100);
  EXPECT_EQ(mixer.voiceCount(), before);
}

TEST_F(SoundChannelTest, ClockGoingBackwardsDoesNotRewindPlayback) {
  auto ch = constantSound(1000)->play();
  frame(200);
  // The second reading starts at 0 here, below the 5000 that clock_ started from.
  rt::ManualClock other(1.7e12, 0);
  rt::installClock(&other);
  rt::mainloop::runBetweenFrames();
  EXPECT_NEAR(ch->position(), 200, 0.05);
  // Time counts on from the position already reached: 200 + 100 = 300.
  other.advance(100);
  EXPECT_NEAR(ch->position(), 300, 0.05);
  ch->stop();
  // The other clock is a local of this test and must not stay installed after it ends.
  rt::installClock(&clock_);
}

// With SDL_AUDIODRIVER=dummy the device path opens (or falls back to the
// silent device with a reason); either way a play runs to its completion.
TEST(AudioDevice, DevicePathWorksOrFallsBackCleanly) {
  rt::audio::Mode got = rt::audio::init(rt::audio::Mode::Device);
  EXPECT_EQ(rt::audio::mode(), got);
  if (got == rt::audio::Mode::Silent) {
    EXPECT_FALSE(rt::audio::lastError().empty());
  }
  RecordProperty("mode", got == rt::audio::Mode::Device ? "device" : "silent");
  auto ch = constantSound(60)->play();
  bool done = false;
  auto h = ch->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event&) { done = true; });
  // Sets a limit of 5 seconds for a 60 ms sound, so a device that never reports completion fails
  // the test instead of hanging it.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done && std::chrono::steady_clock::now() < end) {
    rt::mainloop::runBetweenFrames();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(done);
  rt::audio::shutdown();
  EXPECT_EQ(rt::audio::mode(), rt::audio::Mode::Silent);
}

}  // namespace
