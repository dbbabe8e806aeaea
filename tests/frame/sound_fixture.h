#pragma once

#include <gtest/gtest.h>

#include "platform/device/Clock.h"
#include "platform/device/MainLoop.h"
#include "platform/media/Audio.h"
#include "platform/media/SoundLibrary.h"

namespace soundtest {

// Test sounds with exact lengths, added once to the shared library beside the game's own.
inline void addTestSounds() {
  static bool done = [] {
    rt::SoundLibrary::shared().loadJson(R"({"sounds": {
      "TestTone1s":  {"length": 1000,  "parts": [{"type": "tone", "freq": 440, "duration": 900}]},
      "TestTone300": {"length": 300,   "parts": [{"type": "tone", "freq": 660, "duration": 250}]},
      "TestTone10s": {"length": 10000, "parts": [{"type": "tone", "freq": 330, "duration": 900}]}
    }})",
                                        "sound tests");
    return true;
  }();
  (void)done;
}

// The silent device on a virtual clock. A frame is 50 ms (20 fps): the clock moves, the host
// runs the between-frame work (completions), then the frame's step.
class SoundClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::installClock(&clock_);
    ASSERT_EQ(rt::audio::init(rt::audio::Mode::Silent), rt::audio::Mode::Silent);
    addTestSounds();
  }
  void TearDown() override {
    rt::mainloop::runBetweenFrames();
  }
  void advance(double ms) {
    clock_.advance(ms);
    rt::mainloop::runBetweenFrames();
  }

  rt::ManualClock clock_{1.7e12, 1000};
};

}  // namespace soundtest
