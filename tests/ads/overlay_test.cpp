/*
 * Checks the full-screen ad and the app wall: how they load, close, fail and share the screen with
 * the footer ad slot. Reaching the title starts the full-screen ad by itself, from a page
 * requested at launch, while the wall is started by hand. Both use `stat`, where 2 means the page
 * is loaded and 9 that it failed. A failed full-screen ad stays barred for the run, but a failed
 * wall stays up until closed and loads again at its next start. The slot is paused under the wall
 * and comes back when the wall is closed.
 */
#include <gtest/gtest.h>

#include <regex>

#include "ads/AdAppJisha.h"
#include "ads/AdZengamen.h"
#include "ads/Appjisha.h"
#include "ads/Zengamen.h"
#include "ads_fixture.h"
#include "growing/GameScene.h"
#include "state/MyFileObject.h"

namespace {

using adstest::AdsRun;
using adstest::targets;

class Overlays : public ::testing::Test {
 protected:
  Zengamen& zen(AdsRun& run) { return *run.ads().jishaZengamen(); }
  Appjisha& wall(AdsRun& run) { return *run.ads().jishaWall(); }
  // Brings a run to the state where the footer slot is served. Going to GameScene also closes the
  // full-screen ad the title put up, so a test that needs that ad has to start it again.
  void serve(AdsRun& run) {
    run.sc().toScene<GameScene>();
    run.settle();
    run.frames(2);
    ASSERT_TRUE(run.ads().sinsaCheck());
  }
  maintest::DataDir dir;
  maker::MakerServer server;
};

TEST_F(Overlays, FullScreenAdClosesByItsButtonAndLoadsAnewNextTime) {
  AdsRun run(server, dir.path());
  run.toTitle();
  ASSERT_TRUE(run.ads()._is_disp_jishaZengamen());
  // Centred across a display 640 wide: 80 + 480 + 80.
  EXPECT_EQ(zen(run).adZengamen->webView->viewPort(), rt::Rectangle(80, 438, 480, 400));
  EXPECT_EQ(run.main()->getChildIndex(run.ads().jishaZengamen()), run.main()->numChildren() - 1)
      << "on top of the application";
  // A press on the close button is enough.
  auto close = zen(run).getChildByName("ad_waku");
  ASSERT_TRUE(close);
  auto btn =
      std::dynamic_pointer_cast<rt::DisplayObjectContainer>(close)->getChildByName("close_btn");
  // The host takes presses in stage coordinates, so the button's own origin is converted first.
  const rt::Point p = btn->localToGlobal({0, 0});
  run.host->pointerDown(p.x, p.y);
  EXPECT_FALSE(run.ads()._is_disp_jishaZengamen());
  EXPECT_EQ(zen(run).parent(), nullptr) << "taken off the application";
  EXPECT_EQ(zen(run).adZengamen->compFlg, 0) << "the page is dropped";
  // Ends the gesture only after the checks, which shows that the press alone closed the ad.
  run.host->pointerUp(p.x, p.y);
  run.ads()._start_jishaZengamen();
  run.wire();
  auto cm = targets(server, "/app_cm/");
  // One request is the prefetch, which the title's start used, and the other is this restart.
  // Closing dropped the page, so the restart couldn't reuse it.
  ASSERT_EQ(cm.size(), 2u);
  EXPECT_NE(cm[0], cm[1]) << "a new random key";
  EXPECT_EQ(zen(run).stat, 2);
}

TEST_F(Overlays, FullScreenAdStillLoadingHasThreeSeconds) {
  // The request is held without an answer, so the ad stays in its loading state until the time
  // limit acts.
  server.setFault("/app_cm/", maker::Fault::hang());
  AdsRun run(server, dir.path());
  EXPECT_EQ(server.count("/app_cm/"), 1u) << "the prefetch";
  run.settle();  // up to the title's start
  EXPECT_TRUE(run.ads()._is_disp_jishaZengamen()) << "up, loading, with its backdrop";
  EXPECT_EQ(zen(run).timerFlg, 1);
  EXPECT_TRUE(run.waitFor([&] { return server.count("/app_cm/") == 2; })) << "the start loads anew";
  run.shot("fullscreen_loading");
  // The two waits lie on either side of the limit: still up after 2.9 seconds, gone after 2.9 +
  // 0.2 = 3.1.
  run.seconds(2.9);
  EXPECT_TRUE(run.ads()._is_disp_jishaZengamen());
  run.seconds(0.2);
  EXPECT_FALSE(run.ads()._is_disp_jishaZengamen()) << "the limit closed it";
  EXPECT_NE(zen(run).stat, 9) << "not barred: the next start tries again";
  // The fault is cleared before the new start, or the new request would be held as well.
  server.clearFaults();
  server.releaseHeld();
  run.ads()._start_jishaZengamen();
  EXPECT_TRUE(run.waitFor([&] { return zen(run).stat == 2; }));
}

struct ZenTitle {
  const char* name;
  const char* title;
  bool shown;
};

class FullScreenAdTitle : public Overlays, public ::testing::WithParamInterface<ZenTitle> {};

// An empty title counts as a failure, and so does "Not Found" further inside the title, as in "A
// Not Found".
TEST_P(FullScreenAdTitle, FailingPageBarsTheAdForTheRun) {
  server.setFault("/app_cm/", maker::Fault::title(GetParam().title));
  AdsRun run(server, dir.path());
  run.toTitle();
  EXPECT_EQ(run.ads()._is_disp_jishaZengamen(), GetParam().shown);
  EXPECT_EQ(zen(run).stat == 9, !GetParam().shown);
  if (!GetParam().shown) {
    run.ads()._start_jishaZengamen();
    run.wire();
    EXPECT_FALSE(run.ads()._is_disp_jishaZengamen()) << "barred for the rest of the run";
    // The prefetch remains the sole request: neither the title's start nor the explicit one asked
    // again.
    EXPECT_EQ(server.count("/app_cm/"), 1u);
  }
}

// A title that begins with an error word is an error page too (the ad slots' test).
INSTANTIATE_TEST_SUITE_P(Titles, FullScreenAdTitle,
                         ::testing::Values(ZenTitle{"Plain", "Verdalis 工作室", true},
                                           ZenTitle{"Empty", "", false},
                                           ZenTitle{"Starts404", "404 Not Found", false},
                                           ZenTitle{"StartsNot", "Not Found", false},
                                           ZenTitle{"NotInside", "A Not Found", false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Overlays, ScreenChangeClosesTheFullScreenAdAndResumesTheSlots) {
  AdsRun run(server, dir.path());
  run.toTitle();
  ASSERT_TRUE(run.ads()._is_disp_jishaZengamen());
  run.sc().toScene<GameScene>();
  // Checked before settle(), so the ad has to close as the scene change begins, not when it is
  // done.
  EXPECT_FALSE(run.ads()._is_disp_jishaZengamen());
  run.settle();
  EXPECT_TRUE(run.main()->ad_fotter->isShown());
}

TEST_F(Overlays, AppWallShowsItsOutsidePageKeepsItAndPausesTheSlots) {
  AdsRun run(server, dir.path());
  run.toTitle();
  serve(run);
  run.ads()._start_jishaWall();
  EXPECT_TRUE(run.ads()._is_disp_jishaWall());
  EXPECT_FALSE(run.main()->ad_fotter->isShown());
  run.wire();
  EXPECT_EQ(targets(server, "/wall/"), std::vector<std::string>{"/wall/index.html"});
  EXPECT_EQ(wall(run).stat, 2);
  // The web area: the display less 20 wide, less 120 high, moved up by half the extra height.
  EXPECT_EQ(wall(run).adZengamen->webView->viewPort(), rt::Rectangle(10, 110 - 151, 620, 1302));
  run.frames(3);
  run.shot("app_wall");
  // Links inside the wall stay inside.
  run.tap(320, 60);
  run.wire();
  EXPECT_TRUE(run.host->openedUrls().empty());
  wall(run).call_stop(0);
  EXPECT_FALSE(run.ads()._is_disp_jishaWall());
  EXPECT_TRUE(run.main()->ad_fotter->isShown()) << "the close resumes the slots";
  // No run.wire() follows this start, so a `stat` of 2 can come only from the page kept since the
  // first showing.
  run.ads()._start_jishaWall();
  EXPECT_TRUE(run.ads()._is_disp_jishaWall());
  EXPECT_EQ(wall(run).stat, 2) << "shown at once";
}

TEST_F(Overlays, AppWallWithAFailedPageStaysUpUntilClosed) {
  server.setFault("/wall/", maker::Fault::withStatus(503));
  AdsRun run(server, dir.path());
  run.toTitle();
  run.ads()._start_jishaWall();
  run.wire();
  EXPECT_TRUE(run.ads()._is_disp_jishaWall());
  EXPECT_EQ(wall(run).stat, 9);
  wall(run).call_stop(0);
  EXPECT_FALSE(run.ads()._is_disp_jishaWall());
  server.clearFaults();
  run.ads()._start_jishaWall();
  run.wire();
  EXPECT_EQ(wall(run).stat, 2) << "a failed page is loaded again at the next start";
}

TEST_F(Overlays, StartingTheWallOverTheFullScreenAdClosesItAndKeepsTheSlotsPaused) {
  AdsRun run(server, dir.path());
  run.toTitle();
  serve(run);
  run.ads()._start_jishaZengamen();
  run.wire();
  ASSERT_TRUE(run.ads()._is_disp_jishaZengamen());
  // Closing the full-screen ad by a screen change resumes the slots. Here the wall takes its
  // place, so that close must not bring the footer back underneath it.
  run.ads()._start_jishaWall();
  EXPECT_FALSE(run.ads()._is_disp_jishaZengamen());
  EXPECT_TRUE(run.ads()._is_disp_jishaWall());
  EXPECT_FALSE(run.main()->ad_fotter->isShown());
}

TEST_F(Overlays, BannerPageCompletingUnderTheWallIsPaused) {
  AdsRun run(server, dir.path());
  run.toTitle();
  serve(run);
  run.ads()._start_jishaWall();
  auto& f = *run.main()->ad_fotter;
  // The footer's page finishes loading while the wall is up. It has to stay hidden and marked as
  // paused, and then appear when the wall closes, without another reload.
  f._reload();
  run.wire();
  EXPECT_FALSE(f.isShown());
  EXPECT_TRUE(f.isPaused());
  wall(run).call_stop(0);
  EXPECT_TRUE(f.isShown());
}

TEST_F(Overlays, ClickRewardWallIsNotSetUpAndAnswersFalse) {
  AdsRun run(server, dir.path());
  EXPECT_EQ(run.ads().clickReword, nullptr);
  EXPECT_FALSE(run.ads()._is_disp_clickReword());
  // Start and stop are called although `clickReword` is null, so both have to accept a wall that
  // was never set up.
  run.ads()._start_clickReword();
  run.ads()._stop_clickReword();
  EXPECT_FALSE(run.ads()._is_disp_clickReword());
}

}  // namespace
