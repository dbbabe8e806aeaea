/*
 * Tests the bar that switches between the growing screen, the catalog and the album, and the small
 * dialog NoCatalogPop. A table first checks the pure decision made from tutorial stage, current
 * screen and key; the fixture tests then tap a real bar and look at lit buttons, sounds and the
 * screen change. The bar takes its state from the store and the clock's _nextScene, so both are
 * set before it is made. A refusal is not shown by the bar itself but left for its owner to
 * collect through _play_loop_flg.
 */
#include "growing/Footer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/SceneController.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "growing/FooterRules.h"
#include "growing/NoCatalogPop.h"
#include "growing_fixture.h"

namespace {

using cliputil::childAt;
using cliputil::clipAt;
using footerrules::Action;

// The key is the number of the pressed button: 1 for the growing screen, 4 for the catalog, 5 for
// the album.
struct PressCase {
  const char* name;
  int tutorial, scene, key;
  Action action;
};

class FooterPressTable : public ::testing::TestWithParam<PressCase> {};

TEST_P(FooterPressTable, TutorialScreenAndKeyGiveTheAction) {
  const auto& c = GetParam();
  EXPECT_EQ(footerrules::pressAction(c.tutorial, c.scene, c.key), c.action);
}

constexpr int G = StatusManager::SCENE_KANSHO, C = StatusManager::SCENE_CATALOG,
              F = StatusManager::SCENE_FREE_BOTTLE;
// Catalog and album open at tutorial stage 3; below it the press is refused, even on the catalog
// itself, because that check precedes the one for the same screen. The way back to the growing
// screen is open at every stage tried.
INSTANTIATE_TEST_SUITE_P(
    Footer, FooterPressTable,
    ::testing::Values(PressCase{"MainOnMainDoesNothing", 0, G, 1, Action::Nothing},
                      PressCase{"MainFromCatalog", 3, C, 1, Action::ToMain},
                      PressCase{"MainFromAlbumBeforeCompletion", 2, F, 1, Action::ToMain},
                      PressCase{"CatalogRefusedAtStageTwo", 2, G, 4, Action::Refuse},
                      PressCase{"AlbumRefusedAtStageTwo", 2, G, 5, Action::Refuse},
                      PressCase{"AlbumRefusedOnFirstRun", 0, G, 5, Action::Refuse},
                      PressCase{"RefusalComesBeforeSameScreen", 2, C, 4, Action::Refuse},
                      PressCase{"CatalogAfterCompletion", 3, G, 4, Action::ToCatalog},
                      PressCase{"AlbumAfterCompletion", 3, G, 5, Action::ToFreeBottle},
                      PressCase{"CatalogOnCatalog", 3, C, 4, Action::SameScene},
                      PressCase{"AlbumOnAlbum", 3, F, 5, Action::SameScene},
                      PressCase{"CatalogFromAlbum", 3, F, 4, Action::ToCatalog},
                      PressCase{"UnknownKey", 3, G, 9, Action::Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

class FooterTest : public growingtest::GrowingApp {
 protected:
  // Set tutorial_flg and _nextScene before calling this, as _set lights the button of the current
  // screen.
  std::shared_ptr<Footer> makeFooter() {
    auto f = add(std::make_shared<Footer>());
    f->_set();
    return f;
  }
  // Frame 2 is the lit button, frame 1 the unlit one.
  int frameOf(const Footer& f, const char* button) { return clipAt(f, button)->currentFrame(); }
};

TEST_F(FooterTest, OnTheGrowingScreenTheMainButtonIsLitAndTheVideoButtonShows) {
  auto f = makeFooter();
  EXPECT_EQ(frameOf(*f, "toMain"), 2);
  EXPECT_EQ(frameOf(*f, "toCatalog"), 1);
  EXPECT_EQ(frameOf(*f, "toFreeBottle"), 1);
  EXPECT_TRUE(childAt(*f, "toDouga")->visible());
  clock()._nextScene = StatusManager::SCENE_CATALOG;
  auto onCatalog = makeFooter();
  EXPECT_FALSE(childAt(*onCatalog, "toDouga")->visible()) << "the video button is the growing "
                                                             "screen's only";
  EXPECT_EQ(frameOf(*onCatalog, "toCatalog"), 2);
  EXPECT_EQ(frameOf(*onCatalog, "toMain"), 1);
}

TEST_F(FooterTest, BeforeTheFirstCompletionTheAlbumIsRefusedAndReportedOnce) {
  main()->so->data.set("tutorial_flg", 2);
  auto f = makeFooter();
  tap(childAt(*f, "toFreeBottle"));
  EXPECT_EQ(count(SoundMaster::SE_GAMEN_MOVE), 1);
  // The refusal is handed over once. Were it not cleared by the reading, an owner polling each
  // frame would react to the same tap again and again.
  EXPECT_EQ(f->_play_loop_flg(), 1);
  EXPECT_EQ(f->_play_loop_flg(), 0) << "reading the report clears it";
  // A few frames pass first, so that a change wrongly started by the tap would have time to show.
  frames(5);
  EXPECT_EQ(run->current(), "GameScene");
  EXPECT_FALSE(main()->sceneController->isChanging());
}

TEST_F(FooterTest, AfterTheFirstCompletionTheAlbumButtonChangesScreens) {
  main()->so->data.set("tutorial_flg", 3);
  auto f = makeFooter();
  tap(childAt(*f, "toFreeBottle"));
  EXPECT_EQ(count(SoundMaster::SE_GAMEN_MOVE), 1);
  EXPECT_EQ(f->_play_loop_flg(), 0);
  // Target and lit button change with the tap, before the switch has run; settle() then carries
  // the change through to the new screen.
  EXPECT_EQ(clock()._nextScene, StatusManager::SCENE_FREE_BOTTLE);
  EXPECT_EQ(frameOf(*f, "toFreeBottle"), 2) << "the bar being left shows the new screen lit";
  EXPECT_EQ(frameOf(*f, "toMain"), 1);
  run->settle();
  EXPECT_EQ(run->current(), "FreeBottleScene");
}

TEST_F(FooterTest, TheGrowingScreensButtonOnItOnlySounds) {
  auto f = makeFooter();
  tap(childAt(*f, "toMain"));
  // The sound alone shows that the tap arrived, since no screen change follows.
  EXPECT_EQ(count(SoundMaster::SE_GAMEN_MOVE), 1);
  EXPECT_FALSE(main()->sceneController->isChanging());
}

TEST_F(FooterTest, OnTheCatalogItsOwnButtonCallsTheFirstPageJump) {
  main()->so->data.set("tutorial_flg", 3);
  clock()._nextScene = StatusManager::SCENE_CATALOG;
  auto f = makeFooter();
  int jumps = 0;
  // Pressing the button of the screen already shown runs this callback instead of a change, which
  // lets the catalog return to its first page.
  f->sameSceneFunc = [&] { ++jumps; };
  tap(childAt(*f, "toCatalog"));
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ(count(SoundMaster::SE_GAMEN_MOVE), 1);
  EXPECT_FALSE(main()->sceneController->isChanging());
}

TEST_F(FooterTest, FromTheAlbumTheMainButtonLeadsBackLitAlone) {
  main()->so->data.set("tutorial_flg", 3);
  clock()._nextScene = StatusManager::SCENE_FREE_BOTTLE;
  auto f = makeFooter();
  // Calls the press directly rather than through a tap, so the switch is tested apart from tap
  // handling.
  f->pressSceneButton(Footer::SCENE_NO_MAIN);
  EXPECT_EQ(frameOf(*f, "toMain"), 2);
  EXPECT_EQ(frameOf(*f, "toFreeBottle"), 1);
  EXPECT_EQ(frameOf(*f, "toCatalog"), 1);
  EXPECT_EQ(clock()._nextScene, StatusManager::SCENE_KANSHO);
  EXPECT_TRUE(main()->sceneController->isChanging());
}

class NoCatalogPopTest : public growingtest::GrowingApp {};

// Follows the pop states through a whole life: 1 while opening, 2 open, 3 closing, 0 closed and
// parked off at PARK_X.
TEST_F(NoCatalogPopTest, OpensClosesWithItsButtonAndReportsNothing) {
  auto pop = add(std::make_shared<NoCatalogPop>());
  EXPECT_FALSE(pop->visible());
  EXPECT_EQ(pop->x(), PopUpBase::PARK_X);
  int closed = 0;
  pop->_set([&] { ++closed; });
  // Tapped too early on purpose. The state must stay 1, and the later count of one close sound
  // shows that this tap made none.
  tap(pop->closeButton());
  EXPECT_EQ(pop->getPopStat(), 1) << "the button waits for the dialog to be open";
  int results = 0;
  for (int i = 0; i < 20; ++i) {
    frames();
    results += pop->_play_loop_flg();
  }
  ASSERT_EQ(pop->getPopStat(), 2);
  tap(pop->closeButton());
  EXPECT_EQ(pop->getPopStat(), 3);
  EXPECT_EQ(count(SoundMaster::SE_CLOSE), 1);
  // The dialog finishes its own closing: the callback runs once without an _out_close, and the
  // loop reports 0 throughout, so its owner has no code to handle.
  for (int i = 0; i < 20; ++i) {
    frames();
    results += pop->_play_loop_flg();
  }
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(results, 0);
  EXPECT_EQ(pop->getPopStat(), 0);
  EXPECT_EQ(pop->x(), PopUpBase::PARK_X);
  EXPECT_FALSE(taps().getClickFlg(pop->closeButton())) << "unregistered once closed";
}

}  // namespace
