#include <string>
#include <vector>

#include "../frame/pictures.h"
#include "catalog_book_fixture.h"

namespace {

using catalogbook::CatalogRun;

// One tap of a script: what is tapped and how many frames run after it.
struct Tap {
  enum Kind { Right, Left, Tab, Bookmark, IndexButton, FooterCatalog } kind;
  int arg = 0;     // the tab, or the button of the shown index page
  int frames = 0;  // frames run after the tap before the next one
};

struct Script {
  const char* name;
  int growing;  // order growing, 0 none
  int start;    // page shown before the first tap
  std::vector<Tap> taps;
  int endPage;
  int turns;    // animated turns the book view ran
  int riffles;  // riffles played
  int endFps = 20;
};

std::string nameOf(const testing::TestParamInfo<Script>& info) {
  return info.param.name;
}

class FlipScript : public testing::TestWithParam<Script> {};

// The flip state machine as a player drives it: taps on the arrows, the tabs, the bookmark, the
// index pages' buttons and the footer, with the book view's turns and the riffles it plays.
TEST_P(FlipScript, EndsOnTheRightPageWithTheRightMoves) {
  const Script& sc = GetParam();
  catalogbook::Progress p;
  p.growing = sc.growing;
  CatalogRun run(p);
  run.open();
  auto scene = run.scene();
  if (sc.start != 1) {
    scene->update_page(sc.start);
    run.stepUntil([&] { return scene->paging().flipStatus == BookPaging::FLIP_NONE; });
  }
  ASSERT_EQ(scene->page_count(), sc.start);
  int turns = 0, riffles = 0;
  bool wasTurning = false, wasRiffling = false;
  auto watch = [&] {
    const bool turning = scene->paging().view().isTurning();
    const bool riffling = scene->paging().riffle()->visible();
    turns += turning && !wasTurning;
    riffles += riffling && !wasRiffling;
    wasTurning = turning;
    wasRiffling = riffling;
  };
  for (const Tap& t : sc.taps) {
    switch (t.kind) {
      case Tap::Right:
        run.tapNamed("right_arrow");
        break;
      case Tap::Left:
        run.tapNamed("left_arrow");
        break;
      case Tap::Tab:
        run.tapTab(t.arg);
        break;
      case Tap::Bookmark:
        run.tapNamed("selectedBottle");
        break;
      case Tap::IndexButton: {
        auto page =
            sc.start == 1 && t.arg <= 5
                ? std::static_pointer_cast<rt::DisplayObjectContainer>(scene->indexPage)
                : std::static_pointer_cast<rt::DisplayObjectContainer>(scene->bottleIndexPage);
        run.tapChild(page->getChildByName("button" + std::to_string(t.arg)));
        break;
      }
      case Tap::FooterCatalog:
        scene->footer->pressSceneButton(Footer::SCENE_NO_COLLECTION);
        break;
    }
    for (int i = 0; i < t.frames; ++i) {
      run.step();
      watch();
    }
  }
  for (int i = 0; i < 200 && scene->paging().flipStatus != BookPaging::FLIP_NONE; ++i) {
    run.step();
    watch();
  }
  EXPECT_EQ(scene->page_count(), sc.endPage);
  EXPECT_EQ(turns, sc.turns);
  EXPECT_EQ(riffles, sc.riffles);
  EXPECT_EQ(run.main()->fps, sc.endFps);
  EXPECT_FALSE(scene->paging().view().visible()) << "the view is hidden once the book rests";
}

const Script kScripts[] = {
    {"ArrowTurnsOnePage", 0, 1, {{Tap::Right, 0, 1}}, 2, 1, 0},
    {"SecondTapMidTurnGivesNoExtraTurn", 0, 1, {{Tap::Right, 0, 4}, {Tap::Right, 0, 1}}, 3, 1, 0},
    {"BackwardArrowTurnsBack", 0, 5, {{Tap::Left, 0, 1}}, 4, 1, 0},
    {"TabOneFromTheLastPageRifflesBack", 0, 56, {{Tap::Tab, 1, 1}}, 1, 0, 1},
    {"TabOfTheShownPageDoesNothing", 0, 13, {{Tap::Tab, 3, 5}}, 13, 0, 0},
    {"TabTwoOnPageOneIsOneTurn", 0, 1, {{Tap::Tab, 2, 1}}, 2, 1, 0},
    {"ContentsButtonToTheNextPageTurns", 0, 1, {{Tap::IndexButton, 1, 1}}, 2, 1, 0},
    {"ContentsButtonFarAwayRiffles", 0, 1, {{Tap::IndexButton, 4, 1}}, 35, 0, 1},
    {"IndexButtonOfThePlaceAfterItTurns", 0, 2, {{Tap::IndexButton, 1, 1}}, 3, 1, 0},
    {"IndexButtonFartherRiffles", 0, 2, {{Tap::IndexButton, 6, 1}}, 8, 0, 1},
    {"IndexButtonTwoPagesOnRiffles", 0, 2, {{Tap::IndexButton, 2, 1}}, 4, 0, 1},
    {"TabOneTwoPagesBackRiffles", 0, 3, {{Tap::Tab, 1, 1}}, 1, 0, 1},
    {"JumpDuringATurnRiffles", 0, 1, {{Tap::Right, 0, 3}, {Tap::Tab, 4, 1}}, 24, 1, 1},
    {"BookmarkLeadsToTheGrowingOrder", 30, 1, {{Tap::Bookmark, 0, 1}}, 34, 0, 1},
    {"BookmarkOnTheNextPageTurns", 1, 2, {{Tap::Bookmark, 0, 1}}, 3, 1, 0},
    {"FooterButtonTurnsStraightBackToTheContents", 0, 40, {{Tap::FooterCatalog, 0, 1}}, 1, 1, 0},
};

INSTANTIATE_TEST_SUITE_P(Catalog, FlipScript, testing::ValuesIn(kScripts), nameOf);

// A riffle as the player sees it, forward and backward: it opens on the picture of the page being
// left, blank leaves riffle past, and it ends on the new page's picture, which the live page then
// takes over without a jump.
struct RiffleCase {
  const char* name;
  int start;  // page shown before the tab is tapped
  int tab;
};

class RiffleLook : public testing::TestWithParam<RiffleCase> {};

TEST_P(RiffleLook, OpensOnThePageBeingLeftAndEndsOnTheNewOne) {
  const RiffleCase& c = GetParam();
  CatalogRun run;
  run.open();
  auto scene = run.scene();
  if (c.start != 1) {
    scene->update_page(c.start);
    run.settlePages();
  }
  const rt::Rectangle page = run.visiblePage();
  ASSERT_GT(page.width, 0);
  auto seen = [&] { return maintest::picture(run.host().stage()); };
  auto leaving = seen();
  run.tapTab(c.tab);
  run.step();
  ASSERT_TRUE(scene->paging().riffle()->visible()) << "a riffle, not a turn";
  std::vector<std::shared_ptr<rt::BitmapData>> riffle;
  for (int i = 0; i < 60 && scene->paging().riffle()->visible(); ++i) {
    riffle.push_back(seen());
    run.step();
  }
  run.settlePages();
  auto arriving = seen();
  // How far a frame's page is from the page left and from the new one (the riffle draws page
  // pictures on the back of a leaf, so even the same page differs from its live look a little).
  auto fromLeaving = [&](const rt::BitmapData& p) {
    return maintest::shareDiffering(p, *leaving, page);
  };
  auto fromArriving = [&](const rt::BitmapData& p) {
    return maintest::shareDiffering(p, *arriving, page);
  };
  ASSERT_GT(fromArriving(*leaving), 0.5) << "two different pages";
  EXPECT_LT(fromLeaving(*riffle.front()), fromArriving(*riffle.front()) / 2)
      << "the riffle opens on the page being left";
  EXPECT_LT(fromArriving(*riffle.back()), fromLeaving(*riffle.back()) / 2)
      << "the riffle ends on the new page";
  int leavesOnly = 0;
  for (const auto& p : riffle) leavesOnly += fromLeaving(*p) > 0.5 && fromArriving(*p) > 0.5;
  EXPECT_GE(leavesOnly, 6) << "blank leaves riffle past between the two pages";
}

const RiffleCase kRiffles[] = {
    {"ForwardFromTheContentsToASeries", 1, 4},
    {"BackwardFromASeriesToTheContents", 24, 1},
};

INSTANTIATE_TEST_SUITE_P(Catalog, RiffleLook, testing::ValuesIn(kRiffles),
                         [](const testing::TestParamInfo<RiffleCase>& info) {
                           return std::string(info.param.name);
                         });

// The frame rate: 24 from the start through the cover, 20 after it; 24 for a turn, 20 when it
// has finished; the footer's turn back to the contents runs at the rate in force.
TEST(CatalogFrameRate, TwentyFourOnlyWhilePagesMove) {
  CatalogRun run;
  run.enter();
  EXPECT_EQ(run.main()->fps, 24);
  EXPECT_EQ(run.host().stage().frameRate(), 24);
  run.stepUntil([&] { return run.main()->fps == 20; });
  EXPECT_EQ(run.scene()->paging().frontPageAnimationManager.state(), 0);
  run.tapNamed("right_arrow");
  run.step();
  EXPECT_EQ(run.main()->fps, 24);
  run.stepUntil([&] { return run.scene()->paging().flipStatus == BookPaging::FLIP_NONE; });
  EXPECT_EQ(run.main()->fps, 20);
  EXPECT_EQ(run.host().stage().frameRate(), 20);
  run.scene()->footer->pressSceneButton(Footer::SCENE_NO_COLLECTION);
  run.step();
  EXPECT_EQ(run.main()->fps, 20) << "the same-screen turn raises no rate";
}

// Taps are swallowed while the cover opens.
TEST(CatalogFrameRate, TapsWaitForTheCover) {
  CatalogRun run;
  run.enter();
  run.step(2);
  ASSERT_NE(run.scene()->paging().frontPageAnimationManager.state(), 0);
  run.tapNamed("right_arrow");
  run.step(2);
  EXPECT_EQ(run.scene()->paging().catalog_status, 0);
  EXPECT_EQ(run.scene()->page_count(), 1);
}

}  // namespace
