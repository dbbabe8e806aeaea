/*
 * Plays the game headless against a local test server and checks the ad slots through start-up,
 * scene changes, dialogs, idle time and suspend. A fault that must hit the first load is set on
 * the server before the AdsRun is built, because start-up already sends requests. The run then
 * steps frames, 20 to the second, and the tests compare the server's request counts with the state
 * of the slots. Two 60 s rules meet in one run, the footer's reload and the idle interstitial, so
 * long waits have to keep touching.
 */
#include <gtest/gtest.h>

#include <regex>

#include "ads/AD_NG.h"
#include "ads/AdZengamen.h"
#include "ads/Zengamen.h"
#include "ads_fixture.h"
#include "frame/MySound.h"
#include "frame/SoundMaster.h"
#include "growing/GameScene.h"
#include "growing/PopRankUp.h"
#include "platform/display/Symbol.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

namespace {

using adstest::AdsRun;
using adstest::targets;

bool matches(const std::string& s, const char* re) {
  return std::regex_match(s, std::regex(re));
}

class AdFlow : public ::testing::Test {
 protected:
  bool musicPaused(AdsRun& run) {
    auto* bgm = run.main()->soundMaster->mySoundManager.currentBGM();
    return bgm && bgm->chudanFlg == 1;
  }

  maintest::DataDir dir;
  maker::MakerServer server;
};

TEST_F(AdFlow, StartUpAsksForTheListTheFullScreenAdAndReportsTheInstall) {
  AdsRun run(server, dir.path());
  auto ng = targets(server, "/api_v1/ad_ng_list.php");
  ASSERT_EQ(ng.size(), 1u);
  EXPECT_TRUE(matches(ng[0], R"(/api_v1/ad_ng_list\.php\?xram=\d{1,4})")) << ng[0];
  auto cm = targets(server, "/app_cm/");
  ASSERT_EQ(cm.size(), 1u);
  EXPECT_TRUE(matches(
      cm[0],
      R"(/app_cm/300x250_disp_ver2\.php\?app_id=115&d_h=1422&d_w=640&v_no=1\.0\.0&xram=\d+)"))
      << cm[0];
  auto inst = targets(server, "/install/");
  ASSERT_EQ(inst.size(), 1u);
  EXPECT_TRUE(matches(inst[0], R"(/install/mirvo_install\.php\?ram=\d+&os=2)")) << inst[0];
  EXPECT_EQ(run.ads().adNG->get_ng_list(),
            (std::vector<std::string>{"ads.verdalis-partner.test", "/ad/inner/"}));
  EXPECT_EQ(server.count("/ad/"), 0u) << "no slot loads before it is started";
  run.toTitle();
  EXPECT_TRUE(run.ads()._is_disp_jishaZengamen());
  EXPECT_EQ(run.ads().jishaZengamen()->stat, 2) << "the prefetched page shows at once";
  EXPECT_EQ(server.count("/app_cm/"), 1u);
  run.shot("title_fullscreen_ad");
  run.seconds(30);
  EXPECT_EQ(server.count("/api_v1/ad_ng_list.php"), 1u) << "fetched once per run";
}

TEST_F(AdFlow, FooterBannerLoadsShowsReloadsEveryMinuteAndFirstGoodPageServesAds) {
  AdsRun run(server, dir.path());
  run.toTitle();
  EXPECT_FALSE(run.ads().sinsaCheck());
  run.sc().toScene<GameScene>();
  run.settle();
  auto& f = *run.main()->ad_fotter;
  auto pages = targets(server, "/ad/mirvo/mirvo_fotter.php");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(matches(
      pages.at(0),
      R"(/ad/mirvo/mirvo_fotter\.php\?app_id=115&s_h=1120&s_w=640&d_h=1422&d_w=640&v_no=1\.0\.0&xram=\d+&ad_id=)"))
      << pages[0];
  EXPECT_TRUE(f.isShown());
  EXPECT_TRUE(run.ads().sinsaCheck());
  // Below the display's bottom edge at 1271 (1120 + 151), in the room kept for it, the
  // display's full width.
  EXPECT_EQ(f.view()->viewPort(), rt::Rectangle(0, 1271, 640, 100));
  EXPECT_EQ(run.host->visibleSize(), (rt::StageSize{640, 1422 + 100}));
  run.frames(20);
  run.shot("footer_banner");
  // Touches keep the idle interstitial away, which would hide the footer. With the 20 frames
  // above, this ends about 59 s after the load, one second before the reload is due; the next 1.5
  // s pass the 60 s.
  run.touching(58);
  EXPECT_EQ(server.count("/ad/mirvo/mirvo_fotter.php"), 1u);
  run.touching(1.5);
  EXPECT_EQ(server.count("/ad/mirvo/mirvo_fotter.php"), 2u) << "reloaded 60 s after the load";
  EXPECT_TRUE(f.isShown());
}

TEST_F(AdFlow, FailedBannerRetriesEveryTenSecondsStartedOrNot) {
  server.setFault("/ad/mirvo/mirvo_fotter.php", maker::Fault::withStatus(500));
  AdsRun run(server, dir.path());
  run.toGrowing();
  auto& f = *run.main()->ad_fotter;
  EXPECT_EQ(f.ngFlg, 1) << "an error page is no ad";
  EXPECT_FALSE(f.isShown());
  EXPECT_FALSE(run.ads().sinsaCheck());
  auto count = [&] { return server.count("/ad/mirvo/mirvo_fotter.php"); };
  // From a retry on, one every 10 s.
  const size_t first = count();
  // Steps to the exact frame of a retry, so that the counts after it start from a known point. The
  // limit of 220 frames leaves 20 spare over the 200 of a 10 s wait.
  for (int i = 0; i < 220 && count() == first; ++i) run.frames(1);
  const size_t before = count();
  ASSERT_EQ(before, first + 1);
  // 199 frames are 9.95 s, one frame short of the retry; the single frame after them completes the
  // 10 s.
  run.frames(199);
  EXPECT_EQ(count(), before);
  run.frames(1);
  EXPECT_EQ(count(), before + 1);
  run.ads()._adStopAll();  // stopped: the retry goes on
  run.seconds(10);

  EXPECT_EQ(count(), before + 2);
  server.clearFaults();
  // A retry has just been sent and the next is 10 s away, so the extra request below can come from
  // this start alone.
  f._start();
  run.wire();
  EXPECT_EQ(count(), before + 3) << "a start reloads a failure";
  EXPECT_TRUE(f.isShown());
  EXPECT_TRUE(run.ads().sinsaCheck());
}

// The name becomes the suffix of the test's name, so it may hold letters, digits and underscores
// and has to be unique within the suite.
struct TitleCase {
  const char* name;
  const char* title;
  bool ok;
};

class BannerTitle : public AdFlow, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(BannerTitle, DecidesWhetherThePageIsAnAd) {
  server.setFault("/ad/mirvo/mirvo_fotter.php", maker::Fault::title(GetParam().title));
  AdsRun run(server, dir.path());
  run.toGrowing();
  EXPECT_EQ(run.main()->ad_fotter->isShown(), GetParam().ok);
  EXPECT_EQ(run.ads().sinsaCheck(), GetParam().ok);
}

// The title alone decides, even where the page itself loads. "Nothing new" fails because it
// contains "Not": the match is on the text, not on whole words.
INSTANTIATE_TEST_SUITE_P(
    Titles, BannerTitle,
    ::testing::Values(TitleCase{"Plain", "Verdalis 推荐", true}, TitleCase{"Empty", "", false},
                      TitleCase{"Starts404", "404 Not Found", false},
                      TitleCase{"HoldsNot", "Nothing new", false},
                      TitleCase{"JapaneseError", "ページが見つかりません", false}),
    [](const auto& i) { return std::string(i.param.name); });

struct BadAnswer {
  const char* name;
  maker::Fault fault;
};

class BadBanner : public AdFlow, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(BadBanner, NeverShowsNeverBlocksAFrameAndIsAskedAgain) {
  server.setFault("/ad/mirvo/mirvo_fotter.php", GetParam().fault);
  AdsRun run(server, dir.path());
  run.toGrowing();
  auto& f = *run.main()->ad_fotter;
  EXPECT_FALSE(f.isShown());
  EXPECT_FALSE(run.ads().sinsaCheck());
  // Counted from here because start-up has run frames of its own; 61 s at 20 frames make 1220.
  const uint64_t before = run.host->framesRun();
  run.touching(61);
  EXPECT_EQ(run.host->framesRun() - before, 61u * 20) << "every frame ran";
  // A failure is retried every 10 s; a page that never comes is asked for again at 60 s.
  EXPECT_TRUE(run.waitFor([&] { return server.count("/ad/mirvo/mirvo_fotter.php") >= 2; }));
  EXPECT_FALSE(f.isShown());
}

INSTANTIATE_TEST_SUITE_P(Answers, BadBanner,
                         ::testing::Values(BadAnswer{"ServerError", maker::Fault::withStatus(500)},
                                           BadAnswer{"Garbage", maker::Fault::garbage()},
                                           BadAnswer{"HugeBody", maker::Fault::huge(600 * 1024)},
                                           BadAnswer{"NeverAnswers", maker::Fault::hang()},
                                           BadAnswer{"EmptyTitle", maker::Fault::title("")}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(AdFlow, SlowServerShowsTheBannerWhenItsPageComes) {
  server.setFault("/ad/mirvo/mirvo_fotter.php", maker::Fault::delay(300).once());
  AdsRun run(server, dir.path());
  run.toGrowing();
  EXPECT_TRUE(run.waitFor([&] { return run.main()->ad_fotter->isShown(); }));
}

TEST_F(AdFlow, SuspendHidesTheBannerAndResumeBringsItBack) {
  AdsRun run(server, dir.path());
  run.toGrowing();
  auto& f = *run.main()->ad_fotter;
  ASSERT_TRUE(f.isShown());
  // A resume would otherwise put the interstitial up, and the footer stays hidden beneath it, so
  // the checks after activate would fail.
  run.main()->adManager->interAdMC->setChudanFukkiOn(false);  // no resume interstitial here
  run.host->deactivate();
  EXPECT_FALSE(f.isShown());
  EXPECT_TRUE(f.isPaused());
  // Two full reload periods of 60 s: a timer still running would have raised the request count
  // above 1.
  run.seconds(120);  // suspended: the timer stops and nothing reloads
  EXPECT_EQ(f.timerFlg, 0);
  EXPECT_EQ(server.count("/ad/mirvo/mirvo_fotter.php"), 1u);
  run.host->activate();
  EXPECT_TRUE(f.isShown());
  EXPECT_FALSE(f.isPaused());
  EXPECT_EQ(f.timerFlg, 1);
}

TEST_F(AdFlow, RectangleShowsInADialogsPlaceholder) {
  AdsRun run(server, dir.path());
  run.toGrowing();
  auto& r = *run.main()->ad_rectan450;
  // A dialog with an ad frame: its placeholder, the rectangle preloaded as it opens.
  auto dialog = std::make_shared<rt::Sprite>();
  dialog->graphics().beginFill(0xFFF8E1);
  dialog->graphics().drawRoundRect(60, 250, 520, 640, 40, 40);
  auto guide = std::make_shared<rt::Sprite>();
  guide->graphics().beginFill(0xFF4081, 0.3);
  guide->graphics().drawRect(0, 0, 450, 375);
  guide->setX(95);
  guide->setY(330);
  dialog->addChild(guide);
  run.main()->addChild(dialog);
  // Loads the page ahead of the start. The start then shows the page already loaded, and the
  // single request counted below proves that it did not load again.
  r._reload_sec_over();
  run.wire();
  EXPECT_EQ(r.compFlg, 1);
  EXPECT_FALSE(r.isShown()) << "preloaded: hidden until started";
  // The slot takes its place from the placeholder's position on the stage. The dialog sits at 0,
  // 0, so the result is the guide's own 95, 330 and 450 by 375.
  r._start(guide);
  EXPECT_TRUE(r.isShown());
  EXPECT_EQ(r.view()->viewPort(), rt::Rectangle(95, 330, 450, 375));
  auto req = targets(server, "/ad/mirvo/mirvo_600_500.php");
  ASSERT_EQ(req.size(), 1u);
  EXPECT_TRUE(matches(
      req[0],
      R"(/ad/mirvo/mirvo_600_500\.php\?app_id=115&s_h=1120&s_w=640&d_h=1422&d_w=640&width=450&v_no=1\.0\.0&xram=\d+&ad_id=)"))
      << req[0];
  run.frames(5);
  run.shot("dialog_rectangle");
  r._stop();
  EXPECT_FALSE(r.isShown());
}

TEST_F(AdFlow, RankUpDialogShowsTheRectangleOverItsPlaceholderOnceServed) {
  AdsRun run(server, dir.path());
  run.toGrowing();
  auto m = run.main();
  m->saveData->order_no_save(1);
  m->saveData->order_lv_save(1);
  m->statusManager->_time_initialize();
  auto pop = std::make_shared<PopRankUp>();
  pop->initialize();
  m->addChild(pop);
  pop->_set_rankup();
  pop->_set([] {});
  EXPECT_FALSE(m->ad_fotter->isShown()) << "the rank-up dialog stops the footer";
  // The dialog's steps are driven by hand, one after each frame, until it reports state 2. The
  // limit of 80 frames, 4 s, turns a dialog that gets stuck into a failed assertion instead of an
  // endless loop.
  for (int i = 0; i < 80 && pop->getPopStat() != 2; ++i) {
    run.frames(1);
    pop->_play_loop_int();
  }
  ASSERT_EQ(pop->getPopStat(), 2);
  run.frames(2);
  auto& r = *m->ad_rectan450;
  EXPECT_TRUE(r.isShown());
  const rt::Point at = pop->child("ad_450")->localToGlobal({0, 0});
  EXPECT_EQ(r.view()->viewPort().x, static_cast<int>(at.x));
  EXPECT_EQ(r.view()->viewPort().y, static_cast<int>(at.y));
  run.shot("rankup_dialog_rectangle");
}

TEST_F(AdFlow, FifthCountedChangeShowsTheInterstitialOverTheCurtain) {
  AdsRun run(server, dir.path());
  run.toGrowing();  // the first counted change
  auto& ia = *run.ads().interAdMC;
  // Reaching the growing screen counted as change 1, so these are changes 2 to 4 and leave the
  // counter at 4, one short of the interstitial.
  for (int i = 2; i <= 4; ++i) {
    run.sc().toScene<GameScene>();
    run.settle();
    EXPECT_FALSE(run.ads()._is_disp_interAdMC()) << i;
  }
  EXPECT_EQ(ia.kirikaeCntNow, 4);
  run.sc().toScene<GameScene>();
  // settle returns the number of frames it ran and stops at the limit. Getting the full 60 back
  // means that the scene change did not finish; after the close it ends in under 40.
  EXPECT_EQ(run.settle(60), 60) << "the curtain holds";
  ASSERT_TRUE(run.ads()._is_disp_interAdMC());
  EXPECT_EQ(ia.kirikaeCntNow, 0);
  EXPECT_TRUE(ia.ad && ia.ad->isShown());
  EXPECT_EQ(ia.currentFrame(), 1);
  auto req = targets(server, "/ad/mirvo/mirvo_600_500.php");
  // The rectangle slot for dialogs asks for the same page with width 450, so width=600 identifies
  // the interstitial's own request.
  ASSERT_FALSE(req.empty());
  EXPECT_TRUE(matches(
      req[0],
      R"(/ad/mirvo/mirvo_600_500\.php\?app_id=115&s_h=1120&s_w=640&d_h=1422&d_w=640&width=600&v_no=1\.0\.0&xram=\d+&ad_id=)"))
      << req[0];
  run.shot("interstitial");
  // The close button (moved down by half the extra height).
  auto close = ia.getChildByName("close_btn");
  ASSERT_TRUE(close);
  const rt::Point p = close->localToGlobal({0, 0});
  // The display is 1422 high and the stage 1120, so the extra is 302 and half of it 151: the
  // button is at 176 + 151 = 327.
  EXPECT_DOUBLE_EQ(p.y, 176 + 151);
  run.tap(p.x, p.y);
  EXPECT_FALSE(run.ads()._is_disp_interAdMC());
  EXPECT_LT(run.settle(), 40) << "the new screen starts after the close";
  EXPECT_TRUE(run.main()->ad_fotter->isShown());
}

TEST_F(AdFlow, TwoMinutesSinceTheLastShowsOneAtTheNextChange) {
  AdsRun run(server, dir.path());
  run.toGrowing();
  auto& ia = *run.ads().interAdMC;
  // One second past the two minutes, set by moving the last time back instead of running 2400
  // frames. This is the second counted change, so the rule of five cannot be the cause.
  ia.lastCMTime = rt::nowSeconds() - 121;
  run.sc().toScene<GameScene>();
  run.settle(30);
  EXPECT_TRUE(run.ads()._is_disp_interAdMC());
}

TEST_F(AdFlow, SixtySecondsWithoutATouchShowTheIdleFormAndPauseTheMusic) {
  AdsRun run(server, dir.path());
  run.toGrowing();
  auto& ia = *run.ads().interAdMC;
  // Gives the idle count a known start; frames run on the way to this screen would otherwise count
  // too. The 1199 frames that follow are 59.95 s, one short of the 1200 that make 60 s.
  run.host->pointerMove(300, 300);
  run.frames(1199);
  EXPECT_FALSE(run.ads()._is_disp_interAdMC());
  run.host->pointerMove(300, 310);  // a touch at frame 1199 starts the count again
  run.frames(1199);
  EXPECT_FALSE(run.ads()._is_disp_interAdMC());
  // Reaches 1201 frames since the last touch, just past the 1200.
  run.frames(2);
  ASSERT_TRUE(run.ads()._is_disp_interAdMC());
  EXPECT_EQ(ia.houtiDisp, 1);
  EXPECT_EQ(ia.currentFrame(), 2);
  EXPECT_TRUE(musicPaused(run));
  EXPECT_FALSE(run.main()->ad_fotter->isShown());
  run.frames(5);
  run.shot("interstitial_idle");
  ia._tap();
  EXPECT_FALSE(run.ads()._is_disp_interAdMC());
  EXPECT_FALSE(musicPaused(run));
  EXPECT_TRUE(run.main()->ad_fotter->isShown());
}

TEST_F(AdFlow, ResumeShowsTheInterstitialOnceAdsAreServed) {
  AdsRun run(server, dir.path());
  run.toGrowing();
  run.host->deactivate();
  run.host->awaySeconds(30);
  run.host->activate();
  EXPECT_TRUE(run.ads()._is_disp_interAdMC());
  EXPECT_EQ(run.ads().interAdMC->houtiDisp, 0);
  EXPECT_FALSE(run.main()->ad_fotter->isShown()) << "paused under the interstitial";
}

}  // namespace
