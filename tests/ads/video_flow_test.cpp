/*
 * Runs the whole game in a headless host and takes the video-ticket dialog from opening to reward,
 * refusal or time limit. launch() brings the game to the growing screen and builds the dialog and
 * its flow; play() opens the dialog and taps Play; frame() then lets the network's reports arrive.
 * A test fills `afterPlay` before play(), because the fake sends those reports once the video has
 * started. The checks follow the ticket count, the playing flag and the two interstitial modes,
 * which are off during a video and afterwards return to what they were.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ads/AdManager.h"
#include "ads/InterAdMC.h"
#include "ads/VideoRewards.h"
#include "frame/Main.h"
#include "frame/MainShori.h"
#include "frame/MyClickManager.h"
#include "frame/main_fixture.h"
#include "game/Screens.h"
#include "growing/DougaFlow.h"
#include "growing/DougaPop.h"
#include "platform/display/Stage.h"
#include "platform/host/HeadlessHost.h"
#include "platform/video/FakeVideoNetwork.h"
#include "platform/video/SimulatedVideoNetwork.h"
#include "state/MyFileObject.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

namespace {

using rt::FakeVideoNetwork;

// The game launched with a recording video network, past the title to the growing screen,
// with the album's form of the video-ticket dialog and its opener's flow built on top.
class VideoFlow : public ::testing::Test {
 protected:
  void launch(const std::string& profile, bool simulated = false) {
    maintest::loadAppAssets();
    maintest::AppRun::forgetProcessState();
    fake = std::make_shared<FakeVideoNetwork>();
    // Installed before the host exists, so the game can't launch without the recording network in
    // place.
    if (!simulated) FakeVideoNetwork::install(fake);
    rt::HostOptions o;
    o.settings.dataDir = dir.path();
    o.settings.profile = profile;
    o.settings.videoAppIdIos = "5f0c0ffee0000000000000a1";
    o.settings.videoAppIdAndroid = "5f0c0ffee0000000000000a2";
    host = std::make_unique<rt::HeadlessHost>(
        [simulated](rt::Stage& s) {
          // The simulated network draws on the stage, which first exists inside this callback, and
          // it has to be installed before the screens launch.
          if (simulated)
            rt::SimulatedVideoNetwork::install(
                std::static_pointer_cast<rt::Stage>(s.shared_from_this()));
          Screens::launch(s);
        },
        o);
    settle();
    host->step(10);
    // Written while the title is still up, so the screen reached by the tap below starts with it.
    main()->so->data.set("tutorial_flg", 2);
    host->tap(320, 600);
    settle();
    host->step(2);
    main()->statusManager->_nextScene = StatusManager::SCENE_FREE_BOTTLE;
    pop = std::make_shared<DougaPop>();
    pop->initialize();
    // The dialog has to be on the stage before its buttons can be tapped, since tap() works out
    // positions through the object's stage.
    main()->addChild(pop);
    flow = std::make_unique<DougaFlow>(pop);
  }
  void TearDown() override {
    // Torn down from the outside in: the flow before the dialog it works on, both before the host
    // with its stage, and the network once the game is gone.
    flow.reset();
    pop.reset();
    host.reset();
    FakeVideoNetwork::uninstall();
    maintest::AppRun::forgetProcessState();
  }
  std::shared_ptr<Main> main() const { return Main::getInstance(); }
  InterAdMC& ia() const { return *main()->adManager->interAdMC; }
  int tickets() const { return main()->saveData->ticket_cnt_load(); }
  void settle() {
    // The cap of 200 steps turns a scene change that never ends into a failing check instead of a
    // hang.
    for (int i = 0; i < 200 && main()->sceneController->isChanging(); ++i) host->step();
  }
  // One game frame followed by one step of the flow, which the host doesn't drive. The flow may
  // already be gone, so it is checked each time.
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      host->step();
      if (flow) flow->step();
    }
  }
  void tap(const std::shared_ptr<rt::DisplayObject>& obj) {
    // Bounds are taken in stage coordinates and the tap lands in their middle: x 100 with width 40
    // gives 120.
    rt::Rectangle b = obj->getBounds(*obj->stage());
    host->tap(b.x + b.width / 2, b.y + b.height / 2);
  }
  // Opens the dialog and taps Play; true once the video plays.
  bool play() {
    flow->open([this] { ++closed; });
    // The tap waits for the dialog to reach state 2, for at most 40 frames.
    for (int i = 0; i < 40 && pop->getPopStat() != 2; ++i) frame();
    tap(pop->button("toPlay"));
    // Leaving Open isn't yet success: a refused play may leave it too, so the stage is compared
    // with Playing at the end.
    for (int i = 0; i < 40 && flow->stage() == DougaFlow::Stage::Open; ++i) frame();
    return flow->stage() == DougaFlow::Stage::Playing;
  }

  maintest::DataDir dir;
  std::shared_ptr<FakeVideoNetwork> fake;
  std::unique_ptr<rt::HeadlessHost> host;
  std::shared_ptr<DougaPop> pop;
  std::unique_ptr<DougaFlow> flow;
  int closed = 0;
};

struct Order {
  const char* name;
  std::vector<FakeVideoNetwork::Report> reports;
};

class TicketFlow : public VideoFlow, public ::testing::WithParamInterface<Order> {};

TEST_P(TicketFlow, AWatchedVideoPaysTenTicketsOnceAndPutsTheModesBack) {
  launch("android");
  main()->saveData->ticket_cnt_save(20);
  fake->afterPlay = GetParam().reports;
  ASSERT_TRUE(play());
  EXPECT_EQ(fake->connections, 1);
  // Both identifiers are handed over whatever the profile, iOS first.
  EXPECT_EQ(fake->appIds,
            (std::vector<std::string>{"5f0c0ffee0000000000000a1", "5f0c0ffee0000000000000a2"}));
  EXPECT_TRUE(fake->plays.at(0).rewarded);
  EXPECT_TRUE(main()->videoRewards->inPlayingVideo());
  EXPECT_FALSE(ia().getChudanFukkiOn()) << "no resume interstitial during a video";
  EXPECT_FALSE(ia().getHouchiOn()) << "nor an idle one";
  // Twelve frames outlast the longest delay among the orders below, and the payment takes the
  // count from 20 to 30.
  frame(12);
  EXPECT_EQ(tickets(), 30);
  EXPECT_FALSE(main()->videoRewards->inPlayingVideo());
  EXPECT_TRUE(ia().getChudanFukkiOn());
  EXPECT_TRUE(ia().getHouchiOn());
  EXPECT_FALSE(MainShori::fukkiVideo);
  frame(60);
  EXPECT_EQ(tickets(), 30) << "paid once";
  // Read through the save object instead of the counter, to show that the payment was stored.
  EXPECT_EQ(MyFileObject::getLocal("mirvo")->data.get("ticket_cnt").asInt(), 30);
}

// The numbers are delays, which put the viewed report before or after the finish. The last order
// has no viewed report and pays through the call-to-action flag alone.
INSTANTIATE_TEST_SUITE_P(
    Orders, TicketFlow,
    ::testing::Values(Order{"ViewedThenFinished",
                            {FakeVideoNetwork::started(), FakeVideoNetwork::viewed(1),
                             FakeVideoNetwork::finished(2)}},
                      Order{"FinishedThenViewed",
                            {FakeVideoNetwork::started(), FakeVideoNetwork::finished(1),
                             FakeVideoNetwork::viewed(3)}},
                      Order{"CallToActionOnly",
                            {FakeVideoNetwork::started(),
                             FakeVideoNetwork::finished(1, /*cta=*/true)}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(VideoFlow, ModesOffBeforeTheVideoStayOffAfterIt) {
  launch("android");
  ia().setChudanFukkiOn(false);
  fake->afterPlay = {FakeVideoNetwork::started(), FakeVideoNetwork::viewed(1),
                     FakeVideoNetwork::finished(1)};
  ASSERT_TRUE(play());
  frame(10);
  // One mode was off and the other on, so switching both on after the video would fail here.
  EXPECT_FALSE(ia().getChudanFukkiOn()) << "the saved value is written back";
  EXPECT_TRUE(ia().getHouchiOn());
}

TEST_F(VideoFlow, OnIosTheVideoDrivesTheSuspendAndOneResumeWithoutAResumeInterstitial) {
  launch("ios");
  main()->sceneController->pushCnt = 0;
  // Without served ads, the checks for a missing resume interstitial would hold for the wrong
  // reason.
  main()->adManager->_on_page_title("Verdalis 推荐");  // ads are served
  // Zeroed so that a later nonzero value must have been written during this video.
  main()->so->data.set("lastAppData", 0);
  fake->afterPlay = {FakeVideoNetwork::started(), FakeVideoNetwork::viewed(2),
                     FakeVideoNetwork::finished(3)};
  ASSERT_TRUE(play());
  frame(2);
  EXPECT_NE(main()->so->data.get("lastAppData").asInt(), 0) << "the suspend step saved";
  EXPECT_EQ(main()->chudanFlg, 0) << "frames keep running during an iOS video";
  EXPECT_EQ(host->stage().frameRate(), 20);
  frame(6);
  EXPECT_TRUE(main()->videoRewards->calledActive);
  EXPECT_FALSE(main()->adManager->_is_disp_interAdMC()) << "no resume interstitial after it";
  EXPECT_TRUE(ia().getChudanFukkiOn());
  EXPECT_FALSE(MainShori::fukkiVideo);
  fake->reportFinished(false);  // a repeated finish runs no second resume
  frame(2);
  EXPECT_FALSE(main()->adManager->_is_disp_interAdMC());
}

TEST_F(VideoFlow, APlayTheNetworkRefusesLeavesNothingSwitchedOff) {
  launch("android");
  fake->refusePlay = true;
  EXPECT_FALSE(play());
  EXPECT_FALSE(main()->videoRewards->inPlayingVideo());
  EXPECT_TRUE(ia().getChudanFukkiOn());
  EXPECT_TRUE(ia().getHouchiOn());
  frame(30);
  EXPECT_EQ(closed, 1) << "the dialog closes as after any refusal";
}

TEST_F(VideoFlow, AVideoWhoseEndNeverComesIsEndedByTheLimit) {
  launch("android");
  main()->saveData->ticket_cnt_save(5);
  // No finish is scheduled, and a viewed report of 0 out of 0 doesn't count as watched, so the
  // time limit is what ends the play.
  fake->afterPlay = {FakeVideoNetwork::started(), FakeVideoNetwork::viewed(1, 0, 0)};
  ASSERT_TRUE(play());
  frame(5);
  EXPECT_EQ(tickets(), 5) << "a length of 0 is no video watched";
  EXPECT_TRUE(main()->videoRewards->inPlayingVideo());
  // At 20 frames a second a frame lasts 50 ms, so this turns the limit into frames and adds two to
  // pass it.
  frame(VideoRewards::VIDEO_LIMIT_MS / 50 + 2);
  EXPECT_FALSE(main()->videoRewards->inPlayingVideo());
  EXPECT_TRUE(ia().getChudanFukkiOn());
  EXPECT_TRUE(ia().getHouchiOn());
  EXPECT_EQ(flow->stage(), DougaFlow::Stage::None) << "the screen stopped waiting";
  EXPECT_EQ(tickets(), 5);
}

TEST_F(VideoFlow, TheDesktopsSimulatedVideoPlaysTheTicketFlow) {
  launch("linux", /*simulated=*/true);
  main()->saveData->ticket_cnt_save(3);
  ASSERT_TRUE(play());
  // Three seconds at 20 frames each, which is still before the end of the video, so nothing has
  // been paid.
  frame(20 * 3);
  // A picture is saved only when this variable is set and not empty.
  const char* dir = std::getenv("VERDALIS_SHOTS");
  if (dir && *dir) host->shot(std::string(dir) + "/simulated_video.png");
  EXPECT_EQ(tickets(), 3);
  frame(20 * 4);  // past its end
  auto overlay = host->stage().getChildByName(rt::SimulatedVideoNetwork::OVERLAY_NAME);
  ASSERT_TRUE(overlay);
  // The close button, as the player taps it.
  auto close = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(overlay)->getChildAt(5);
  tap(close);
  frame(3);
  EXPECT_EQ(tickets(), 13) << "watched to its end: ten tickets";
  // The test still holds the overlay, so its missing parent can be checked after it was taken off
  // the stage.
  EXPECT_EQ(overlay->parent(), nullptr);
  EXPECT_FALSE(main()->videoRewards->inPlayingVideo());
  EXPECT_EQ(flow->stage(), DougaFlow::Stage::Reward);
}

}  // namespace
