/*
 * Checks how a video network is installed and connected, and how the fake one records calls and
 * delivers events. The fixture owns the fake; connect installs it, creates a connection through
 * the factory and turns each listener call into a word in events. Events wait in the main loop
 * until gap runs it, so a test first asserts that nothing has come and then calls gap.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/Log.h"
#include "platform/device/MainLoop.h"
#include "platform/video/FakeVideoNetwork.h"

namespace {

using rt::FakeVideoNetwork;

class VideoNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::mainloop::runBetweenFrames();  // nothing left over from other tests
    fake = std::make_shared<FakeVideoNetwork>();
  }
  void TearDown() override {
    // A static call, so it also works after a test has reset fake.
    FakeVideoNetwork::uninstall();
    // Runs off queued events while the members that the listeners reach through this still exist.
    rt::mainloop::runBetweenFrames();
  }
  // Connects through the installed factory and records every event as a word.
  std::shared_ptr<rt::VideoNetwork> connect() {
    FakeVideoNetwork::install(fake);
    auto n = rt::createVideoNetwork("ios-id", "android-id");
    if (n) {
      n->setListener(
          {[this] { events.push_back("playable"); }, [this] { events.push_back("started"); },
           [this](bool cta) { events.push_back(cta ? "finished+cta" : "finished"); },
           [this](double w, double l) {
             events.push_back("viewed " + std::to_string(int(w)) + "/" + std::to_string(int(l)));
           }});
    }
    return n;
  }
  void gap() { rt::mainloop::runBetweenFrames(); }

  std::shared_ptr<FakeVideoNetwork> fake;
  std::vector<std::string> events;
};

TEST_F(VideoNetworkTest, WithoutAnInstalledNetworkThereIsNoConnection) {
  FakeVideoNetwork::uninstall();
  EXPECT_FALSE(rt::videoNetworkInstalled());
  EXPECT_FALSE(rt::createVideoNetwork("a", "b"));
}

TEST_F(VideoNetworkTest, AFactoryThatFailsGivesNoConnectionAndSaysWhy) {
  rt::LogCapture log;
  rt::installVideoNetwork(
      [](const std::string&, const std::string&) -> std::shared_ptr<rt::VideoNetwork> {
        // The exception must not reach the caller: it becomes a null connection and a warning that
        // carries its text.
        throw std::runtime_error("no such app id");
      });
  EXPECT_FALSE(rt::createVideoNetwork("a", "b"));
  EXPECT_TRUE(log.contains(rt::LogLevel::Warn, "video", "no such app id"));
}

TEST_F(VideoNetworkTest, TheFakeRecordsTheConnectionQuestionsAndPlays) {
  auto n = connect();
  ASSERT_TRUE(n);
  EXPECT_EQ(fake->appIds, (std::vector<std::string>{"ios-id", "android-id"}));
  EXPECT_EQ(fake->connections, 1);
  EXPECT_TRUE(n->isAvailable());
  fake->available = false;
  // The flag is read at each call, so the change shows at once; both questions count, which makes
  // 2 below.
  EXPECT_FALSE(n->isAvailable());
  EXPECT_EQ(fake->availabilityQueries, 2);
  n->play({.rewarded = true, .sound = false});
  ASSERT_EQ(fake->plays.size(), 1u);
  EXPECT_TRUE(fake->plays[0].rewarded);
  EXPECT_FALSE(fake->plays[0].sound);
}

TEST_F(VideoNetworkTest, ScriptedReportsArriveBetweenFramesNeverInsideThePlay) {
  auto n = connect();
  fake->afterPlay = {FakeVideoNetwork::started(), FakeVideoNetwork::viewed(0, 29, 30),
                     FakeVideoNetwork::finished()};
  n->play({});
  EXPECT_TRUE(events.empty());
  gap();
  EXPECT_EQ(events, (std::vector<std::string>{"started", "viewed 29/30", "finished"}));
  gap();
  EXPECT_EQ(events.size(), 3u) << "each play reports once";
}

TEST_F(VideoNetworkTest, FinishedCanComeFramesBeforeViewed) {
  auto n = connect();
  // The first argument is a delay in gaps: 0 arrives at the first gap, 1 at the second, and 3 has
  // arrived by the fourth. Without times, viewed reports 30 of 30.
  fake->afterPlay = {FakeVideoNetwork::started(0), FakeVideoNetwork::finished(1, true),
                     FakeVideoNetwork::viewed(3)};
  n->play({});
  gap();
  EXPECT_EQ(events, (std::vector<std::string>{"started"}));
  gap();
  EXPECT_EQ(events.back(), "finished+cta");
  gap();
  gap();
  EXPECT_EQ(events, (std::vector<std::string>{"started", "finished+cta", "viewed 30/30"}));
}

TEST_F(VideoNetworkTest, AReportedEventWaitsForTheNextGap) {
  auto n = connect();
  fake->reportPlayable();
  fake->reportViewed(10, 40);
  EXPECT_TRUE(events.empty());
  // One gap delivers both events, in the order they were reported.
  gap();
  EXPECT_EQ(events, (std::vector<std::string>{"playable", "viewed 10/40"}));
}

TEST_F(VideoNetworkTest, ARefusedPlayRaisesAndReportsNothing) {
  auto n = connect();
  fake->refusePlay = true;
  // A script is set so that the empty list below proves a refused play does not start it.
  fake->afterPlay = {FakeVideoNetwork::started()};
  EXPECT_THROW(n->play({}), rt::VideoError);
  gap();
  EXPECT_TRUE(events.empty());
}

TEST_F(VideoNetworkTest, EventsOfADroppedConnectionAreNotDelivered) {
  auto n = connect();
  fake->reportFinished();
  n.reset();
  // Both handles are gone while the finished event is still queued, and the gap must then drop it.
  fake.reset();
  gap();
  EXPECT_TRUE(events.empty());
}

}  // namespace
