/*
 * Tests VideoRewards alone against the fake network, without the game around it. connect() has to
 * come before play(), and gap() runs the work waiting between frames, after which the results are
 * checked. A play pays its reward at most once, for more than 80 percent watched or for the call
 * to action, and the reward may arrive after the play has ended.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ads/VideoRewards.h"
#include "platform/device/MainLoop.h"
#include "platform/video/FakeVideoNetwork.h"

namespace {

using rt::FakeVideoNetwork;

class VideoRewardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs whatever an earlier test left waiting before the instance is renewed, so it can't reach
    // the new one. TearDown does the same at the end.
    rt::mainloop::runBetweenFrames();
    VideoRewards::resetInstance();
    fake = std::make_shared<FakeVideoNetwork>();
    FakeVideoNetwork::install(fake);
    vr = VideoRewards::getInstance();
  }
  void TearDown() override {
    FakeVideoNetwork::uninstall();
    VideoRewards::resetInstance();
    rt::mainloop::runBetweenFrames();
  }
  void connect() {
    ASSERT_TRUE(vr->create("5f0c0ffee0000000000000a1", "5f0c0ffee0000000000000a2"));
  }
  bool play() {
    return vr->playAd([this] { ++paid; });
  }
  void gap() { rt::mainloop::runBetweenFrames(); }

  std::shared_ptr<FakeVideoNetwork> fake;
  std::shared_ptr<VideoRewards> vr;
  int paid = 0;
};

TEST_F(VideoRewardsTest, WithoutANetworkNoVideoIsEverAvailable) {
  FakeVideoNetwork::uninstall();
  EXPECT_FALSE(vr->create("a", "b"));
  EXPECT_FALSE(vr->isAdAvailable());
  EXPECT_FALSE(play());
  EXPECT_FALSE(vr->inPlayingVideo());
}

TEST_F(VideoRewardsTest, EmptyAppIdentifiersMakeNoConnection) {
  // One empty identifier is enough to refuse, even though the other is given.
  EXPECT_FALSE(vr->create("", "android"));
  EXPECT_EQ(fake->connections, 0);
  EXPECT_FALSE(vr->isAdAvailable());
}

TEST_F(VideoRewardsTest, ConnectsOnceWithBothIdentifiersAndAsksTheNetwork) {
  connect();
  EXPECT_TRUE(vr->create("x", "y")) << "a repeated create answers the first";
  EXPECT_EQ(fake->connections, 1);
  EXPECT_EQ(fake->appIds[0], "5f0c0ffee0000000000000a1");
  EXPECT_TRUE(vr->isAdAvailable());
  // Availability is asked of the network each time and not remembered from the connection.
  fake->available = false;
  EXPECT_FALSE(vr->isAdAvailable());
  EXPECT_FALSE(play());
}

TEST_F(VideoRewardsTest, PlaysRewardedWithTheSoundSettingAndRefusesASecondPlay) {
  connect();
  ASSERT_TRUE(vr->playAd([this] { ++paid; }, false));
  ASSERT_EQ(fake->plays.size(), 1u);
  EXPECT_TRUE(fake->plays[0].rewarded);
  EXPECT_FALSE(fake->plays[0].sound);
  EXPECT_TRUE(vr->inPlayingVideo());
  int other = 0;
  // The refused play must not replace the reward callback of the video that is running.
  EXPECT_FALSE(vr->playAd([&] { ++other; }));
  fake->reportViewed(30, 30);
  gap();
  EXPECT_EQ(paid, 1) << "the first video's reward is kept";
  EXPECT_EQ(other, 0);
}

TEST_F(VideoRewardsTest, ViewedThenFinishedPaysOnceInsideTheViewedReport) {
  connect();
  fake->afterPlay = {FakeVideoNetwork::started(), FakeVideoNetwork::viewed(0, 28, 30),
                     FakeVideoNetwork::finished(1)};
  ASSERT_TRUE(play());
  // 28 of 30 is about 93 percent, so this gap pays while the video still counts as playing; the
  // next one brings the finish.
  gap();
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(vr->inPlayingVideo());
  gap();
  EXPECT_FALSE(vr->inPlayingVideo());
  EXPECT_EQ(paid, 1);
}

TEST_F(VideoRewardsTest, FinishedBeforeViewedStillPaysAfterThePlayEnded) {
  connect();
  fake->afterPlay = {FakeVideoNetwork::started(), FakeVideoNetwork::finished(0),
                     FakeVideoNetwork::viewed(2)};
  ASSERT_TRUE(play());
  // The finish arrives first and ends the play, but the reward has to be kept for the viewed
  // report that comes later.
  gap();
  EXPECT_FALSE(vr->inPlayingVideo());
  EXPECT_EQ(paid, 0);
  gap();
  gap();
  EXPECT_EQ(paid, 1);
}

TEST_F(VideoRewardsTest, EightyPercentIsNotWatchedButMoreIsAndOnlyOnce) {
  connect();
  ASSERT_TRUE(play());
  // 24 of 30 is exactly 80 percent and isn't enough; 25 of 30, about 83, is. The full view and the
  // call to action that follow would each qualify too, yet the total stays 1.
  fake->reportViewed(24, 30);
  gap();
  EXPECT_EQ(paid, 0);
  fake->reportViewed(25, 30);
  fake->reportViewed(30, 30);
  fake->reportFinished(true);
  gap();
  EXPECT_EQ(paid, 1);
}

TEST_F(VideoRewardsTest, TheCallToActionPaysWithoutAViewedReport) {
  connect();
  ASSERT_TRUE(play());
  fake->reportFinished(true);
  gap();
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(vr->inPlayingVideo());
}

TEST_F(VideoRewardsTest, AVideoClosedEarlyPaysNothing) {
  connect();
  ASSERT_TRUE(play());
  // 5 of 30 is about 17 percent, and the finish carries no call to action.
  fake->reportViewed(5, 30);
  fake->reportFinished(false);
  gap();
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(vr->inPlayingVideo());
}

TEST_F(VideoRewardsTest, APlayTheNetworkRefusesStartsNothing) {
  connect();
  fake->refusePlay = true;
  EXPECT_FALSE(play());
  EXPECT_FALSE(vr->inPlayingVideo());
  // A refusal leaves the instance free, so the same one can play as soon as the network agrees.
  fake->refusePlay = false;
  EXPECT_TRUE(play());
}

}  // namespace
