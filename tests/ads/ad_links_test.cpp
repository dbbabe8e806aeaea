/*
 * Follows taps and automatic moves on the footer banner's page, and the list that decides which
 * links stay inside the ad. A tapped link opens in the browser while the view keeps the ad, unless
 * it matches an entry of the server's list or the list has no entries. The other tests check how
 * that list is fetched: an attempt is given up after 10 s, failures are retried, and a list once
 * taken, even an empty one, is final. The list is asked for at start-up, so its faults are set
 * before the run is built.
 */
#include <gtest/gtest.h>

#include "ads/AD_NG.h"
#include "ads/Zengamen.h"
#include "ads_fixture.h"
#include "growing/GameScene.h"

namespace {

using adstest::AdsRun;

class AdLinks : public ::testing::Test {
 protected:
  // A tap on the footer banner at a point of its page.
  void tapBanner(AdsRun& run, double x, double y) {
    // Page coordinates become stage coordinates by adding the corner of the view: with the view at
    // 0, 1271 the point 300, 50 is tapped at 300, 1321.
    const auto& vp = run.main()->ad_fotter->view()->viewPort();
    run.tap(vp.x + x, vp.y + y);
    run.wire();
  }
  int clicks = 0;
  maintest::DataDir dir;
  maker::MakerServer server;
};

TEST_F(AdLinks, TappedAdLinkOpensTheBrowserAndTheAdStays) {
  AdsRun run(server, dir.path());
  run.toGrowing(2);
  auto& f = *run.main()->ad_fotter;
  rt::ScopedListener l = f.addEventListener(Ad::CLICK, [this](rt::Event&) { ++clicks; });
  const std::string page = f.view()->location();
  tapBanner(run, 300, 50);
  ASSERT_EQ(run.host->openedUrls().size(), 1u);
  EXPECT_EQ(run.host->openedUrls()[0].rfind(server.url("/app/"), 0), 0u)
      << run.host->openedUrls()[0];
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(f.view()->location(), page) << "the ad page stays";
  EXPECT_TRUE(f.isShown());
}

TEST_F(AdLinks, LinkMatchingTheNgListStaysInsideTheAd) {
  AdsRun run(server, dir.path());
  run.toGrowing(2);
  auto& f = *run.main()->ad_fotter;
  rt::ScopedListener l = f.addEventListener(Ad::CLICK, [this](rt::Event&) { ++clicks; });
  tapBanner(run, 625, 8);  // the small "广告" tag links to /ad/inner/about.html
  EXPECT_TRUE(run.host->openedUrls().empty());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(f.view()->location(), server.url("/ad/inner/about.html"));
  EXPECT_EQ(f.view()->title(), "广告详情");
  EXPECT_TRUE(f.isShown()) << "the page inside the ad passes the title test";
  // Once the view has moved away from the requested page, no link leaves any more.
  tapBanner(run, 300, 50);
  EXPECT_TRUE(run.host->openedUrls().empty());
}

TEST_F(AdLinks, WithoutAListEveryLinkStaysInside) {
  server.setFault("/api_v1/ad_ng_list.php", maker::Fault::body("  \r\n "));
  AdsRun run(server, dir.path());
  // Blanks and line ends trim to nothing, which counts as an answer without entries, unlike a
  // failed fetch, which leaves done() false.
  EXPECT_TRUE(run.ads().adNG->done());
  EXPECT_TRUE(run.ads().adNG->get_ng_list().empty());
  run.toGrowing(2);
  tapBanner(run, 300, 50);
  EXPECT_TRUE(run.host->openedUrls().empty());
  EXPECT_EQ(run.main()->ad_fotter->view()->location().rfind(server.url("/app/"), 0), 0u);
  // 40 s hold two retry waits of 15 s, so a list still being retried would show in the count.
  run.seconds(40);
  EXPECT_EQ(server.count("/api_v1/ad_ng_list.php"), 1u) << "an empty answer is final";
}

TEST_F(AdLinks, AdPageThatLeavesByItselfOpensNothing) {
  // The banner moves to another page after a second, with no tap.
  server.setFault(
      "/ad/mirvo/mirvo_fotter.php",
      maker::Fault::body("<html><head><title>Verdalis 推荐</title>"
                         "<meta http-equiv=\"refresh\" content=\"1; url=/app/away.html\">"
                         "</head><body>ad</body></html>"));
  AdsRun run(server, dir.path());
  run.toGrowing(2);
  auto& f = *run.main()->ad_fotter;
  const std::string page = f.view()->location();
  // Runs well past the refresh due after 1 s, so that an unchanged location afterwards says
  // something.
  run.seconds(3);
  EXPECT_TRUE(run.host->openedUrls().empty());
  EXPECT_EQ(f.view()->location(), page) << "the navigation is cancelled; the ad stays";
}

TEST_F(AdLinks, NgListTimesOutAfterTenSecondsAndRetriesFifteenAfterEachAttempt) {
  server.setFault("/api_v1/ad_ng_list.php", maker::Fault::hang());
  AdsRun run(server, dir.path());
  AD_NG& ng = *run.ads().adNG;
  // Takes a frame number counted from the launch and runs the difference, so calls must go in
  // rising order: 199 then 200 runs one frame.
  auto attemptsAt = [&](int frame) {
    run.frames(frame - static_cast<int>(run.host->framesRun()));
    return ng.attempts();
  };
  EXPECT_EQ(attemptsAt(199), 1);
  EXPECT_TRUE(ng.fetching());
  attemptsAt(200);  // 10 s: dropped
  EXPECT_FALSE(ng.fetching());
  EXPECT_EQ(attemptsAt(499), 1);
  // The time-out at frame 200 plus 15 * 20 gives 500. The third attempt comes at 500 + 300 = 800,
  // counted from the start of the second and not from its end.
  EXPECT_EQ(attemptsAt(500), 2) << "15 s after the time-out";
  EXPECT_EQ(attemptsAt(799), 2);
  EXPECT_EQ(attemptsAt(800), 3) << "15 s after the attempt before";
  // Each attempt went out on the wire.
  EXPECT_TRUE(run.waitFor([&] { return server.count("/api_v1/ad_ng_list.php") == 3; }));
  // The server answers again: the attempt in flight takes the list, and that is the last.
  server.clearFaults();
  server.releaseHeld();
  EXPECT_TRUE(run.waitFor([&] { return ng.done(); }));
  EXPECT_EQ(ng.get_ng_list().size(), 2u);
  EXPECT_EQ(attemptsAt(1800), 3) << "not asked again";
}

struct BadListCase {
  const char* name;
  maker::Fault fault;
};

class BadNgList : public AdLinks, public ::testing::WithParamInterface<BadListCase> {};

TEST_P(BadNgList, IsRetriedAndNeverTaken) {
  server.setFault("/api_v1/ad_ng_list.php", GetParam().fault);
  AdsRun run(server, dir.path());
  EXPECT_FALSE(run.ads().adNG->done());
  EXPECT_TRUE(run.ads().adNG->get_ng_list().empty());
  // 15.1 s are 302 frames, two past the wait of 300 and too few for a third attempt.
  run.seconds(15.1);
  EXPECT_EQ(server.count("/api_v1/ad_ng_list.php"), 2u);
}

INSTANTIATE_TEST_SUITE_P(Answers, BadNgList,
                         ::testing::Values(BadListCase{"Status500", maker::Fault::withStatus(500)},
                                           BadListCase{"Status404", maker::Fault::withStatus(404)},
                                           BadListCase{"HugeBody",
                                                       maker::Fault::huge(AD_NG::MAX_BYTES + 1)}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(AdLinks, ServerThatIsDownRetriesEverythingAndBlocksNothing) {
  int port = 0;
  {
    // The server lives just long enough to give a port number that was free; the closing brace
    // ends it, so connections to that port find no one.
    maker::MakerServer gone;
    port = gone.port();
  }
  // A launch against a port where nobody answers.
  maintest::loadAppAssets();
  // Main is reached through a process-wide instance, so what an earlier test left is dropped
  // before this launch, and again at the end for the tests that follow.
  maintest::AppRun::forgetProcessState();
  rt::HostOptions o;
  o.settings.dataDir = dir.path();
  o.settings.profile = "android";
  o.settings.serverHost = "127.0.0.1:" + std::to_string(port);
  rt::HeadlessHost host([](rt::Stage& s) { Screens::launch(s); }, o);
  auto m = Main::getInstance();
  for (int i = 0; i < 60; ++i) {
    host.step();
    adstest::settleWire();
  }
  m->sceneController->toScene<GameScene>();
  // 20 * 30 = 600 frames, which with the 60 before the scene change give the 660 checked at the
  // end.
  for (int i = 0; i < 20 * 30; ++i) {
    host.step();
    adstest::settleWire();
  }
  EXPECT_FALSE(m->adManager->sinsaCheck());
  EXPECT_FALSE(m->ad_fotter->isShown());
  EXPECT_EQ(m->ad_fotter->ngFlg, 1);
  EXPECT_FALSE(m->adManager->_is_disp_jishaZengamen()) << "barred after its failure";
  EXPECT_EQ(m->adManager->jishaZengamen()->stat, 9);
  EXPECT_EQ(m->so->data.get("install").asInt(), 0);
  EXPECT_GE(m->adManager->adNG->attempts(), 2);
  EXPECT_EQ(host.framesRun(), 660u) << "no frame was held up";
  maintest::AppRun::forgetProcessState();
}

}  // namespace
