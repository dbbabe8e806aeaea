/*
 * Launches the application on a save directory and checks the title screen: its music, where a tap
 * leads, its ads and its painted background. AppRun starts the game, toTitle() brings the title
 * up, and settle() lets a scene change finish. Tests that need saved values write them into `so`
 * between launch and toTitle(), because the title reads them as it starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ads/AdManager.h"
#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/SceneController.h"
#include "frame/SoundMaster.h"
#include "frame/TitleScene.h"
#include "main_fixture.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/Symbol.h"
#include "platform/render/Renderer.h"
#include "state/MyFileObject.h"
#include "state/StatusManager.h"

using maintest::AppRun;
using maintest::DataDir;

// A number outside 1..5 falls back to track 1 instead of the nearest end: 6 plays main1, not
// main5. A fraction is cut, so 2.7 plays main2, and a text gives main1.
TEST(TitleScene, MusicFollowsTheStoredTrackWithinOneToFive) {
  struct Case {
    rt::Value musicNo;
    const char* track;
  };
  const Case cases[] = {{rt::Value(), "main1"},    {rt::Value(0), "main1"},
                        {rt::Value(6), "main1"},   {rt::Value(-3), "main1"},
                        {rt::Value(3), "main3"},   {rt::Value(5), "main5"},
                        {rt::Value("x"), "main1"}, {rt::Value(2.7), "main2"}};
  for (const auto& c : cases) {
    DataDir dir;
    AppRun app(dir.path());
    // The title starts on the curtain's swap frame, after this.
    app.main()->so->data.set("musicNo", c.musicNo);
    app.toTitle();
    EXPECT_EQ(app.main()->soundMaster->mySoundManager.nowBGM, c.track) << c.musicNo.asString();
  }
}

TEST(TitleScene, TapGoesToOpeningSceneOnlyBeforeTheTutorial) {
  struct Case {
    int tutorial;
    const char* next;
  };
  for (const Case c : {Case{0, "BottleBuyScene"}, Case{1, "GameScene"}, Case{2, "GameScene"},
                       Case{3, "GameScene"}}) {
    DataDir dir;
    AppRun app(dir.path());
    app.main()->so->data.set("tutorial_flg", c.tutorial);
    app.toTitle();
    app.host->tap(50, 1000);
    // The tap asks for SCENE_KANSHO at each of these flag values; the scene that opens is what
    // differs, so it is checked after settle().
    EXPECT_EQ(app.main()->statusManager->_nextScene, StatusManager::SCENE_KANSHO);
    app.settle();
    EXPECT_EQ(app.current(), c.next) << c.tutorial;
  }
}

TEST(TitleScene, SecondTapDuringTheChangeStartsNothing) {
  DataDir dir;
  AppRun app(dir.path());
  app.toTitle();
  auto m = app.main();
  app.tapAnywhere();
  auto& ia = *m->adManager->interAdMC;
  // Read after the first tap: if the second tap, one frame later, started another change, this
  // counter would move.
  int counted = ia.kirikaeCntNow;
  app.host->step();
  app.tapAnywhere();
  EXPECT_EQ(ia.kirikaeCntNow, counted);
  app.settle();
  EXPECT_EQ(app.current(), "BottleBuyScene");
}

TEST(TitleScene, ChildrenTakeNoTapsTheScreenIsTheTarget) {
  DataDir dir;
  AppRun app(dir.path());
  app.toTitle();
  auto title = app.host->find("TitleScene");
  // Four heights down the middle of the screen: whatever child is drawn there, the hit is the
  // scene itself.
  for (double y : {260.0, 600.0, 940.0, 20.0}) {
    auto hit = app.host->stage().hitTarget(320, y);
    EXPECT_EQ(hit, title) << y;
  }
}

TEST(TitleScene, FullScreenAdOncePerRunAndNotOnThePushPromptRun) {
  DataDir dir;
  {
    // This run ends before the second starts, so the second launches on the save left here, with
    // pushFlg already 1.
    AppRun first(dir.path(), "ios");
    first.toTitle();
    EXPECT_EQ(first.main()->so->data.get("pushFlg").asInt(), 1);
    EXPECT_EQ(first.main()->sceneController->pushCnt, 1);
    EXPECT_EQ(first.main()->adManager->jishaZengamenStarts(), 0);
  }
  {
    AppRun second(dir.path(), "ios");
    second.toTitle();
    EXPECT_EQ(second.main()->sceneController->pushCnt, 0);
    EXPECT_EQ(second.main()->adManager->jishaZengamenStarts(), 1);
  }

  DataDir other;
  // No prompt run here: pushFlg stays 0 and the ad starts on the very first launch.
  AppRun android(other.path(), "android");
  android.toTitle();
  EXPECT_EQ(android.main()->so->data.get("pushFlg").asInt(), 0);
  EXPECT_EQ(android.main()->adManager->jishaZengamenStarts(), 1);
}

TEST(TitleScene, LogoAndPromptStandStillUnderAnInterstitial) {
  DataDir dir;
  AppRun app(dir.path());
  app.settle();
  auto m = app.main();
  auto logo = std::dynamic_pointer_cast<rt::MovieClip>(app.host->find("TitleScene._title_logo"));
  auto prompt = app.host->find("TitleScene._test_start");
  ASSERT_TRUE(logo && prompt);
  app.host->step(3);
  m->adManager->_on_page_title("Ad page");
  ASSERT_TRUE(m->adManager->_start_interAdMC());
  int frame = logo->currentFrame();
  double alpha = prompt->alpha();
  app.host->step(10);
  EXPECT_EQ(logo->currentFrame(), frame);
  EXPECT_DOUBLE_EQ(prompt->alpha(), alpha);
  m->adManager->_stop_interAdMC();
  app.host->step(2);
  // Two steps, two frames on: the ten steps under the ad are lost, not caught up.
  EXPECT_EQ(logo->currentFrame(), frame + 2);
}

TEST(TitleScene, PageTitlesDecideWhetherAdsAreServed) {
  struct Case {
    const char* title;
    bool ok;
  };
  for (const Case c : {Case{"", false}, Case{"404 Not Found", false}, Case{"Not available", false},
                       Case{"ページが見つかりません", false}, Case{"Garden apps", true}}) {
    EXPECT_EQ(AdManager::acceptableTitle(c.title), c.ok) << c.title;
  }
}

TEST(TitleScene, PressDoesNotDarkenTheScreen) {
  DataDir dir;
  AppRun app(dir.path());
  app.toTitle();
  auto title = app.host->find("TitleScene");
  // The colour is looked at between press and release, since a darkening would show while the
  // finger is down.
  app.host->pointerDown(320, 600);
  const auto& ct = title->colorTransform();
  EXPECT_DOUBLE_EQ(ct.redMultiplier, 1);
  EXPECT_DOUBLE_EQ(ct.redOffset, 0);
  app.host->pointerUp(320, 600);
  app.settle();
  EXPECT_EQ(app.current(), "BottleBuyScene");
}

// The title's painted background goes once the title is left, and the title of a later launch
// paints it again as it was.
TEST(TitleScene, ItsBackgroundGoesWithItAndComesBackTheSame) {
  auto picture = [](AppRun& app) {
    rt::Renderer r;
    const rt::RenderedFrame& f = r.render(app.host->stage());
    std::vector<uint8_t> bytes;
    // Goes row by row, since stride may be wider than the width * 4 bytes of pixels; the copy
    // outlives the local renderer.
    for (int y = 0; y < f.height; ++y)
      bytes.insert(bytes.end(), f.pixels + y * f.stride, f.pixels + y * f.stride + f.width * 4);
    return bytes;
  };
  std::vector<uint8_t> first;
  {
    DataDir dir;
    AppRun app(dir.path());
    app.toTitle();
    first = picture(app);
    ASSERT_TRUE(rt::symbols().bitmap("TitleBackground")->data);
    app.tapAnywhere();
    app.settle();
    ASSERT_EQ(app.current(), "BottleBuyScene");
    // The symbol stays in the shared library and only its pixels go, so the second launch in this
    // process has to paint them again.
    EXPECT_FALSE(rt::symbols().bitmap("TitleBackground")->data);
  }
  DataDir dir;
  AppRun app(dir.path());
  app.toTitle();
  EXPECT_EQ(picture(app), first);
}
