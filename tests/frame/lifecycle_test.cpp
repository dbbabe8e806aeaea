/*
 * Takes whole launches on the headless host through suspend, resume and exit, and checks what each
 * leaves behind. A suspend stamps lastAppData, raises chudanFlg and sets the stage rate to 0. The
 * resume weighs that stamp against the clock and either continues the current scene or goes back
 * to the title. Time away is simulated with awaySeconds, and pushCnt decides whether a resume is
 * the reduced one or the full one. Cases about stored data start a second AppRun on the same
 * DataDir.
 */
#include "platform/device/Lifecycle.h"

#include <gtest/gtest.h>

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "ads/InterAdMC.h"
#include "frame/Main.h"
#include "frame/MainShori.h"
#include "frame/SceneController.h"
#include "frame/SoundMaster.h"
#include "main_fixture.h"
#include "platform/device/Clock.h"
#include "platform/display/Stage.h"
#include "state/MyFileObject.h"

using maintest::AppRun;
using maintest::DataDir;

namespace {

// Past the title and the first resume that follows the push registration of a first run.
void toOpeningScene(AppRun& app) {
  app.toTitle();
  app.tapAnywhere();
  app.settle();
  app.host->step(10);
  // With a count of 1, the next activate would be spent on the reduced resume, so it is zeroed to
  // let the tests reach the full one.
  app.main()->sceneController->pushCnt = 0;
}

}  // namespace

TEST(Lifecycle, AwayLimitIs900Seconds) {
  struct Case {
    double away;
    const char* screenAfter;
  };
  // The limit is inclusive: 899 seconds away keep the opening scene, while exactly 900 already
  // lead to the title.
  for (const Case c :
       {Case{899, "BottleBuyScene"}, Case{900, "TitleScene"}, Case{5000, "TitleScene"}}) {
    DataDir dir;
    AppRun app(dir.path());
    toOpeningScene(app);
    auto before = app.main()->sceneController->getTargetScene();
    app.host->deactivate();
    EXPECT_EQ(app.main()->chudanFlg, 1);
    EXPECT_EQ(app.host->stage().frameRate(), 0);
    // The stamp is compared before awaySeconds moves the clock, while both still show the moment
    // of the suspend.
    EXPECT_EQ(app.main()->so->data.get("lastAppData").asInt(), rt::nowSeconds());
    app.host->awaySeconds(c.away);
    app.host->activate();
    EXPECT_EQ(app.main()->chudanFlg, 0);
    EXPECT_EQ(app.host->stage().frameRate(), 20);
    app.settle();
    EXPECT_EQ(app.current(), c.screenAfter) << c.away;
    if (std::string(c.screenAfter) == "BottleBuyScene") {
      // Below the limit the very same scene object must continue. A rebuilt scene of the same name
      // would have lost its state.
      EXPECT_EQ(app.main()->sceneController->getTargetScene(), before);
    }
  }
}

TEST(Lifecycle, ReturnToTitleReplacesEvenTheTitleAndShowsTheFullScreenAdAgain) {
  DataDir dir;
  AppRun app(dir.path(), "android");  // no push prompt: the title's ad shows on every first title
  app.toTitle();
  auto ads = app.main()->adManager;
  EXPECT_EQ(ads->jishaZengamenStarts(), 1);
  auto title = app.main()->sceneController->getTargetScene();
  app.host->deactivate();
  app.host->awaySeconds(900);
  app.host->activate();
  // The return to the title clears this count, and the ad starts a second time below.
  EXPECT_EQ(ads->zengamenCnt, 0);
  // Checked before settle, because a title that has started plays its own music again.
  EXPECT_EQ(app.main()->soundMaster->mySoundManager.nowBGM, "") << "music stopped";
  app.settle();
  EXPECT_EQ(app.current(), "TitleScene");
  // A different object shows that the title was rebuilt although it was already the current scene.
  EXPECT_NE(app.main()->sceneController->getTargetScene(), title);
  EXPECT_EQ(ads->jishaZengamenStarts(), 2);
}

TEST(Lifecycle, ClockSetBackOrNeverStampedResumesTheScreen) {
  DataDir dir;
  AppRun app(dir.path());
  toOpeningScene(app);
  app.host->deactivate();
  // Written after deactivate, which would overwrite it with its own stamp. A stamp 100000 seconds
  // ahead makes the time away negative, which must not count as a long absence.
  app.main()->so->data.set("lastAppData", rt::Value(rt::nowSeconds() + 100000));
  app.host->activate();
  app.settle();
  EXPECT_EQ(app.current(), "BottleBuyScene");
  app.host->deactivate();
  // Zero stands for no stamp. Taken as a time, it would lie far beyond the limit and force the
  // title.
  app.main()->so->data.set("lastAppData", 0);
  app.host->awaySeconds(5000);
  app.host->activate();
  app.settle();
  EXPECT_EQ(app.current(), "BottleBuyScene");
}

TEST(Lifecycle, SecondDeactivateKeepsTheRateToRestore) {
  DataDir dir;
  AppRun app(dir.path());
  app.toTitle();
  app.host->stage().setFrameRate(24);  // a book screen turning pages
  app.host->deactivate();
  // The stage rate is already 0 here. Saving it again would replace the 24 in fps and leave the
  // stage stopped after the resume.
  app.host->deactivate();
  EXPECT_EQ(app.main()->fps, 24);
  app.host->activate();
  EXPECT_EQ(app.host->stage().frameRate(), 24);
}

TEST(Lifecycle, ActivateWithoutSuspendDoesNothing) {
  DataDir dir;
  AppRun app(dir.path());
  app.toTitle();
  // Such an old stamp would send a real resume to the title, so staying put shows that activate
  // acts only after a suspend.
  app.main()->so->data.set("lastAppData", 1);  // long ago
  app.host->activate();
  app.settle();
  EXPECT_EQ(app.current(), "TitleScene");
  EXPECT_FALSE(app.main()->sceneController->isChanging());
}

TEST(Lifecycle, FirstResumeAfterPushPromptResumesOnlySoundAndScreen) {
  DataDir dir;
  AppRun app(dir.path(), "ios");
  app.toTitle();
  auto m = app.main();
  ASSERT_EQ(m->sceneController->pushCnt, 1);
  // The footer slot is started by hand so that the suspend has something running to pause.
  m->ad_fotter->_start();
  app.host->deactivate();
  EXPECT_TRUE(m->ad_fotter->isPaused());
  app.host->activate();
  EXPECT_EQ(m->sceneController->pushCnt, 0);
  EXPECT_TRUE(m->ad_fotter->isPaused()) << "no slot resumes after the permission prompt";
  EXPECT_EQ(m->soundMaster->mySoundManager.nowBGM, "main1");
  // The first resume used up pushCnt, so this second round is a full resume and the slot runs
  // again.
  app.host->deactivate();
  app.host->activate();
  EXPECT_FALSE(m->ad_fotter->isPaused());
}

TEST(Lifecycle, ResumeUnderOverlayResumesNoSlotAndShowsInterstitialWhenServed) {
  DataDir dir;
  AppRun app(dir.path(), "android");
  app.toTitle();
  auto m = app.main();
  m->ad_fotter->_start();
  // An ad page has to be reported before _start_interAdMC agrees to show anything.
  m->adManager->_on_page_title("Ad page");
  ASSERT_TRUE(m->adManager->_start_interAdMC());
  app.host->deactivate();
  app.host->activate();
  EXPECT_TRUE(m->ad_fotter->isPaused()) << "the interstitial is up";
  // With the overlay gone, the next round shows that the resume itself brings the interstitial up.
  m->adManager->_stop_interAdMC();
  app.host->deactivate();
  app.host->activate();
  EXPECT_TRUE(m->adManager->_is_disp_interAdMC()) << "resume mode on: shown on resume";
}

TEST(Lifecycle, IosVideoSuspendKeepsFramesRunning) {
  DataDir dir;
  AppRun app(dir.path(), "ios");
  app.toTitle();
  auto m = app.main();
  MainShori::_chudan(*m, true);
  // A video suspend on this profile stamps the time, but neither raises the flag nor stops the
  // stage.
  EXPECT_EQ(m->chudanFlg, 0);
  EXPECT_EQ(app.host->stage().frameRate(), 20);
  EXPECT_NE(m->so->data.get("lastAppData").asInt(), 0);
}

TEST(Lifecycle, LostVideoFinishDoesNotBlockLaterResumes) {
  DataDir dir;
  AppRun app(dir.path(), "ios");
  app.toTitle();
  auto m = app.main();
  m->sceneController->pushCnt = 0;
  auto& ia = *m->adManager->interAdMC;
  // A video started: the wrapper raised the flag and switched the modes off; its finish never
  // came (the wrapper plays nothing now).
  MainShori::isPlayingVideo = true;
  // These two keep the modes that were on before the video, while the interstitial's own switches
  // are turned off below. The resume has to put the kept values back.
  MainShori::chudanFukkiOn = true;
  MainShori::houchiOn = true;
  ia.setChudanFukkiOn(false);
  ia.setHouchiOn(false);
  m->ad_fotter->_start();
  app.host->deactivate();
  app.host->activate();
  EXPECT_FALSE(MainShori::isPlayingVideo);
  EXPECT_FALSE(MainShori::fukkiVideo);
  EXPECT_TRUE(ia.getChudanFukkiOn());
  EXPECT_TRUE(ia.getHouchiOn());
  EXPECT_FALSE(m->ad_fotter->isPaused()) << "the full resume ran";
}

TEST(Lifecycle, ExitStampsTimeFlushesAndAsksToClose) {
  DataDir dir;
  int64_t exitedAt = 0;
  {
    AppRun app(dir.path());
    app.toTitle();
    // Moves the clock on, so the exit stamp differs from any time written during launch.
    app.host->awaySeconds(30);
    exitedAt = rt::nowSeconds();
    app.host->exiting();
    EXPECT_TRUE(app.host->exitRequested());
    EXPECT_EQ(app.host->exitCode(), 0);
  }
  // A second launch on the same folder sees only what reached the disk, so a matching stamp proves
  // the flush.
  AppRun again(dir.path());
  EXPECT_EQ(again.main()->so->data.get("lastAppData").asInt(), exitedAt);
}

TEST(Lifecycle, ClosingTheWindowKeepsWhatThePlayerDid) {
  DataDir dir;
  {
    AppRun app(dir.path());
    toOpeningScene(app);
    app.main()->so->data.set("ticket_cnt", 77);  // changed, not yet flushed
    // The desktop's close: the suspend's save point first, then exiting.
    app.host->deactivate();
    app.host->exiting();
  }
  AppRun again(dir.path());
  // The value was never flushed by the test, so it can only have survived through the suspend or
  // the exit.
  EXPECT_EQ(again.main()->so->data.get("ticket_cnt").asInt(), 77);
}
