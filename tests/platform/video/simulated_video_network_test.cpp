/*
 * Runs the simulated video network on a real stage with a clock moved by hand, and checks its
 * events, its overlay and when it lets itself be closed. SetUp installs the clock and the network,
 * connects, and records each listener call as a word in seen. Tests call play and then step time
 * with frames, since reports arrive between frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/Clock.h"
#include "platform/device/MainLoop.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/video/SimulatedVideoNetwork.h"

namespace {

using rt::SimulatedVideoNetwork;

class SimulatedVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::installClock(&clock);
    stage = std::make_shared<rt::Stage>();
    stage->addChild(std::make_shared<rt::Sprite>());  // the game
    SimulatedVideoNetwork::install(stage);
    net = std::dynamic_pointer_cast<SimulatedVideoNetwork>(rt::createVideoNetwork("i", "a"));
    ASSERT_TRUE(net);
    net->setListener({[this] { seen.push_back("playable"); }, [this] { seen.push_back("started"); },
                      [this](bool cta) { seen.push_back(cta ? "finished cta" : "finished"); },
                      [this](double w, double l) {
                        // Tenths of a second, cut to whole numbers: 3.0 of 6.0 seconds reads
                        // "30/60".
                        seen.push_back("viewed " + std::to_string(int(w * 10)) + "/" +
                                       std::to_string(int(l * 10)));
                      }});
  }
  void TearDown() override {
    net.reset();
    rt::installVideoNetwork({});
    rt::mainloop::runBetweenFrames();
    // The clock was installed by address and dies with the fixture, so it is taken out once the
    // last pending work has run.
    rt::installClock(nullptr);
  }
  // Frames of 50 ms on the game clock.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.advance(50);
      rt::mainloop::runBetweenFrames();
      stage->tick();
    }
    // Delivers what the last tick queued, so seen is complete on return.
    rt::mainloop::runBetweenFrames();
  }

  rt::ManualClock clock;
  std::shared_ptr<rt::Stage> stage;
  std::shared_ptr<SimulatedVideoNetwork> net;
  std::vector<std::string> seen;
};

TEST_F(SimulatedVideo, PlaysOverTheStageToItsEndAndClosesOnTheButton) {
  EXPECT_TRUE(net->isAvailable());
  net->play({.rewarded = true, .sound = false});
  EXPECT_TRUE(seen.empty()) << "reported between frames, never inside the call";
  EXPECT_FALSE(net->isAvailable());
  EXPECT_THROW(net->play({}), rt::VideoError);
  EXPECT_EQ(stage->getChildIndex(net->overlay()), stage->numChildren() - 1);
  frames(1);
  EXPECT_EQ(seen, std::vector<std::string>{"started"});
  net->close();
  EXPECT_TRUE(net->playing()) << "no skipping in the first two seconds";
  frames(118);  // 5.95 s
  EXPECT_EQ(seen.size(), 1u);
  // The 120th frame: 120 * 50 ms is the full 6 s.
  frames(1);
  EXPECT_EQ(seen.back(), "viewed 60/60");
  net->close();
  frames(1);
  EXPECT_EQ(seen.back(), "finished");
  EXPECT_EQ(net->overlay()->parent(), nullptr);
  EXPECT_TRUE(net->isAvailable());
}

TEST_F(SimulatedVideo, SkippingEarlyReportsTheShortWatch) {
  net->play({});
  // 3 s, past the two seconds in which close is ignored.
  frames(60);
  net->close();
  frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"started", "viewed 30/60", "finished"}));
}

TEST_F(SimulatedVideo, TheCallToActionEndsTheVideoWithItsFlag) {
  net->play({});
  // Only 0.5 s, too early for close, yet the call to action already works.
  frames(10);
  net->callToAction();
  frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"started", "viewed 5/60", "finished cta"}));
}

TEST_F(SimulatedVideo, TheOverlayTakesTheTapsOfTheStage) {
  net->play({});
  frames(50);
  EXPECT_EQ(stage->hitTarget(320, 100).get(), net->overlay().get());
}

}  // namespace
