/*
 * Launches the application headless and follows it from construction through the curtain to the
 * title and the opening scene. Construction writes the first-run keys and sets up ads, switcher
 * and display metrics; _start waits for the first screen and builds the save record once. Since
 * toTitle and settle run frames until the switcher is idle, whatever must hold before the first
 * frame is checked ahead of them. The metric arithmetic and the asset symbols are checked without
 * a launch.
 */
#include <gtest/gtest.h>

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "ads/InterAdMC.h"
#include "ads/MyDB.h"
#include "frame/Main.h"
#include "frame/MainShori.h"
#include "frame/PopUpBase.h"
#include "frame/SceneController.h"
#include "frame/SoundMaster.h"
#include "frame/TextManager.h"
#include "main_fixture.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/Symbol.h"
#include "state/MyFileObject.h"
#include "state/SaveData.h"

using maintest::AppRun;
using maintest::DataDir;

TEST(MainStartup, FirstRunShowsCurtainThenTitleWithMusicAndWritesFirstRunKeysOnce) {
  DataDir dir;
  AppRun app(dir.path());
  ASSERT_TRUE(app.host->built()) << app.host->buildError();
  auto m = app.main();
  ASSERT_TRUE(m);
  // The first-run keys are flushed by the constructor, before any frame ran.
  EXPECT_EQ(m->so->data.get("ini").asInt(), 1);
  EXPECT_EQ(m->so->data.get("review_flg").asInt(), 0);
  EXPECT_EQ(m->so->data.get("tutorial_flg").asInt(), 0);
  EXPECT_FALSE(m->started()) << "_start must wait for the first screen";
  EXPECT_EQ(m->saveData, nullptr);

  // The curtain covers the stage while the first screen is built.
  app.host->step(3);
  // The clip is kept in a variable so that its parent can still be checked after it has left the
  // display.
  auto curtain = app.sc().loadingClip();
  EXPECT_TRUE(curtain->visible());
  EXPECT_TRUE(curtain->parent());
  EXPECT_EQ(app.host->find("TitleScene"), nullptr);

  app.toTitle();
  EXPECT_TRUE(m->started());
  EXPECT_TRUE(m->saveData);
  EXPECT_TRUE(m->textManager->isComplete());
  EXPECT_EQ(app.current(), "TitleScene");
  EXPECT_EQ(m->soundMaster->mySoundManager.nowBGM, "main1");

  // The logo plays in to frame 24 and stays; the prompt pulses between 0.4 and 1.
  app.host->step(30);
  auto logo = std::dynamic_pointer_cast<rt::MovieClip>(app.host->find("TitleScene._title_logo"));
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->currentFrame(), 24);
  auto prompt = app.host->find("TitleScene._test_start");
  ASSERT_TRUE(prompt);
  // The two start at opposite ends so that the first samples replace them. The 40 frames must
  // cover both extremes of the pulse.
  double lo = 1, hi = 0;
  for (int i = 0; i < 40; ++i) {
    app.host->step();
    lo = std::min(lo, prompt->alpha());
    hi = std::max(hi, prompt->alpha());
  }
  EXPECT_NEAR(lo, 0.4, 1e-6);
  EXPECT_NEAR(hi, 1.0, 1e-6);
  EXPECT_EQ(curtain->parent(), nullptr) << "the curtain leaves the display once uncovered";

  // A tap goes to the opening scene while the tutorial has not begun.
  app.tapAnywhere();
  app.settle();
  EXPECT_EQ(app.current(), "BottleBuyScene");
  EXPECT_EQ(app.host->find("TitleScene"), nullptr);
  EXPECT_TRUE(app.host->find("BottleBuyScene"));
}

TEST(MainStartup, LaterLaunchWritesNoFirstRunKeys) {
  DataDir dir;
  {
    AppRun first(dir.path());
    first.toTitle();
    // Both keys start at 0 on a first run, so values of 1 and 2 would reveal a later launch that
    // wrote them again.
    first.main()->so->data.set("review_flg", 1);
    first.main()->so->data.set("tutorial_flg", 2);
    // The second launch reads the store from disk, so the changes have to be flushed.
    first.main()->so->flush();
  }
  AppRun second(dir.path());
  auto m = second.main();
  EXPECT_EQ(m->so->data.get("ini").asInt(), 1);
  EXPECT_EQ(m->so->data.get("review_flg").asInt(), 1);
  EXPECT_EQ(m->so->data.get("tutorial_flg").asInt(), 2);
}

TEST(MainStartup, StartRunsOnceAndSecondLaunchKeepsTheFirstObject) {
  DataDir dir;
  AppRun app(dir.path());
  auto m = app.main();
  app.toTitle();
  auto record = m->saveData;
  // A second launch on the same stage hands back the existing Main instead of building another.
  auto again = Screens::launch(app.host->stage());
  EXPECT_EQ(again, m);
  EXPECT_EQ(m->sceneController->firstLoadFlg, 1);
  m->_start();
  EXPECT_EQ(m->saveData, record) << "a second _start must not rebuild the record";
  // Later swaps never run it again either.
  app.tapAnywhere();
  app.settle();
  EXPECT_EQ(m->saveData, record);
  // A stray second object going away leaves the dialogs' shared context to the live one.
  std::make_shared<Main>().reset();
  // The context holds weak pointers, so lock() would give null if the temporary object had put
  // itself there or cleared the entry when it was destroyed.
  EXPECT_EQ(PopUpBase::context().main.lock(), m);
  EXPECT_EQ(PopUpBase::context().clickManager.lock(), m->myClickManager);
}

TEST(MainStartup, FirstScreenWaitsForTheShippedTablesOnly) {
  DataDir dir;
  AppRun app(dir.path());
  auto m = app.main();
  // Tables that are not shipped are already marked absent at launch; otherwise the first screen
  // would wait for files that never arrive.
  for (const auto& f : Main::absentTableFiles()) EXPECT_TRUE(m->textManager->isAbsent(f)) << f;
  // The count is fixed here, so adding or removing a table means changing this number too.
  EXPECT_EQ(Main::tableFiles().size(), 27u);
  app.toTitle();
  EXPECT_TRUE(m->started());
}

TEST(MainStartup, InterstitialAndSwitcherAreConfigured) {
  DataDir dir;
  AppRun app(dir.path());
  auto m = app.main();
  auto& ia = *m->adManager->interAdMC;
  EXPECT_EQ(ia.kirikaeCntMax, 5);
  EXPECT_EQ(ia.dispSec, 120);
  EXPECT_EQ(ia.houchiFPSCntMax, 60 * 20);
  EXPECT_TRUE(ia.getSceneChangeOn());
  EXPECT_TRUE(ia.getHouchiOn());
  EXPECT_TRUE(ia.getChudanFukkiOn());
  EXPECT_DOUBLE_EQ(app.sc().useFpsOkPer(), 0.6);
  EXPECT_DOUBLE_EQ(app.sc().useFpsOkSec(), 0.5);
  EXPECT_EQ(m->ad_rectan450->url_width, 450);
  EXPECT_EQ(m->ad_rectan450->url_height, 375);
  EXPECT_EQ(m->ad_fotter->url_height, 100);
  EXPECT_FALSE(m->adManager->sinsaCheck());
  // All three modes are on, yet the start is refused because no ad page has been reported so far.
  EXPECT_FALSE(m->adManager->_start_interAdMC()) << "no interstitial before ads are served";
  // The first change counts nothing toward the interstitial.
  app.toTitle();
  EXPECT_EQ(ia.kirikaeCntNow, 0);
  app.tapAnywhere();
  app.settle();
  // Going from the title to the opening scene is the second change and the first one counted.
  EXPECT_EQ(ia.kirikaeCntNow, 1);
}

TEST(MainStartup, NoInstallReportWithoutHostOrOnceInstalled) {
  DataDir dir;
  {
    AppRun app(dir.path());
    EXPECT_FALSE(app.main()->myDB->sent()) << "no host is set: nothing is sent";
    app.main()->so->data.set("install", 1);
    app.main()->so->flush();
  }
  AppRun again(dir.path());
  EXPECT_FALSE(again.main()->myDB->sent());
}

// The fields x and y are the screen in pixels, width and height the expected stage size; profile
// only labels a failure.
struct MetricsCase {
  const char* profile;
  int x, y;
  const char* os;
  int width, height;
};

TEST(MainStartup, DisplayMetricsTruncateInIntegers) {
  // A screen taller than 640 by 1120 keeps the width: 640 * 2532 / 1170 is 1385.02, cut to 1385.
  // The 3:4 screen keeps the height and widens instead: 1120 * 1536 / 2048 is 840. The landscape
  // Windows screen stays at the base size, and so does a screen of 0 by 0, which must not cause a
  // division by zero.
  const MetricsCase cases[] = {
      {"9:16", 1080, 1920, "Android 14", 640, 1137},  // 640 * 16 / 9 = 1137.7
      {"9:16 small", 9, 16, "Android 14", 640, 1137},
      {"3:4", 1536, 2048, "iOS 17.0", 840, 1120},
      {"exact", 640, 1120, "Linux", 640, 1120},
      {"windows", 1920, 1080, "Windows 10", 640, 1120},
      {"phone", 1170, 2532, "iOS 17.0", 640, 1385},
      {"no screen", 0, 0, "Linux", 640, 1120},
  };
  for (const auto& c : cases) {
    rt::DeviceInfo d;
    d.os = c.os;
    d.screenResolutionX = c.x;
    d.screenResolutionY = c.y;
    auto s = MainShori::displayMetrics(d);
    EXPECT_EQ(s.width, c.width) << c.profile;
    EXPECT_EQ(s.height, c.height) << c.profile;
  }
}

TEST(MainStartup, ProfilesGiveTheirDisplayMetricsAndKeepTheStageRate) {
  DataDir dir;
  AppRun app(dir.path(), "android");
  auto m = app.main();
  EXPECT_EQ(m->displayWidth, 640);
  // Multiplying first matters in integers: 2400 * 640 / 1080 is 1422, while 2400 / 1080 * 640
  // would give 1280.
  EXPECT_EQ(m->displayHeight, 2400 * 640 / 1080);
  EXPECT_EQ(m->fps, 20);
  EXPECT_EQ(app.host->stage().quality(), "low");
  EXPECT_EQ(app.host->stage().scaleMode(), "showAll");
}

TEST(MainAssets, SymbolsTheFrameNamesExistWithTheirContracts) {
  maintest::loadAppAssets();
  // Symbols are looked up by string, so the compiler cannot notice a missing or renamed one.
  for (const char* name :
       {"Main", "Loading", "TitleScene", "GameScene", "BottleBuyScene", "CatalogScene",
        "FreeBottleScene", "KisekaeScene", "JishaH", "JishaC", "JishaT"})
    EXPECT_TRUE(rt::symbols().has(name)) << name;
  auto loading = rt::symbols().clip("Loading");
  ASSERT_TRUE(loading);
  EXPECT_EQ(loading->totalFrames, 18);
  auto curtain = rt::symbols().instantiateAs<rt::MovieClip>("Loading");
  // The curtain must start hidden and stopped, so that it neither covers the stage nor plays
  // before it is wanted.
  EXPECT_FALSE(curtain->visible());
  EXPECT_FALSE(curtain->isPlaying());
  auto title = rt::symbols().instantiateAs<rt::MovieClip>("TitleScene");
  for (const char* child : {"_title_logo", "_title_anim", "_test_start"})
    EXPECT_TRUE(title->getChildByName(child)) << child;
  auto logo = std::dynamic_pointer_cast<rt::MovieClip>(title->getChildByName("_title_logo"));
  ASSERT_TRUE(logo);
  // The title's logo comes to rest on frame 24, so the clip needs at least that many.
  EXPECT_GE(logo->totalFrames(), 24);
  auto main = rt::symbols().instantiateAs<rt::MovieClip>("Main");
  auto left = main->getChildByName("left");
  auto right = main->getChildByName("right");
  ASSERT_TRUE(left && right);
  // Bounds are measured in the coordinates of Main, whose stage spans 0 to 640. Half a pixel of
  // tolerance is allowed at both edges, hence 0.5 here and 639.5 for the right piece.
  EXPECT_LE(left->getBounds(*main).right(), 0.5) << "the left piece lies beyond the stage";
  EXPECT_GE(right->getBounds(*main).x, 639.5);
}
