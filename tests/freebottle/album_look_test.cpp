/*
 * Walks through a seeded album and compares the stage with a stored picture at each stop. Frame
 * counts between stops are part of the test, since some pictures catch an animation halfway.
 */
#include <string>

#include "../frame/pictures.h"
#include "album_fixture.h"

namespace {

using albumtest::AlbumRun;
constexpr int FLOWER = RuleConstants::FRAME_PLANT_FLOWER;
constexpr int TREE = RuleConstants::FRAME_PLANT_WOOD;
constexpr int OBJ = RuleConstants::FRAME_OBJ;

// The album as the player sees it at eight moments, each against its reference picture in
// tests/freebottle/golden/ (see maintest::expectLooksLike to write them anew).
TEST(AlbumLook, PagesAsThePlayerSeesThem) {
  AlbumRun run;
  auto look = [&](const std::string& name) {
    run.shot(name);
    SCOPED_TRACE(name);
    maintest::expectLooksLike(
        *maintest::picture(run.host().stage()),
        std::string(VERDALIS_SOURCE_DIR) + "/tests/freebottle/golden/" + name + ".png");
  };
  // Page 3 then shows bottles 1 to 3 and an empty slot 4; page 4 shows bottle 5, empty slots 6 and
  // 7, and slot 8 beyond the seven owned.
  run.seed(7, {{1, 1, {{1, TREE, 2}, {3, FLOWER, 1}, {5, FLOWER, 4}, {7, OBJ, 3}}, 2},
               {2, 2, {{2, FLOWER, 6}, {4, OBJ, 8}}, 5},
               {3, 3, {{1, TREE, 5}, {6, FLOWER, 9}}, 8},
               {5, 5, {{2, FLOWER, 11}}, 14}});
  auto m = run.main();
  // Enters by hand because open() waits until the cover has opened, and the closed and half-open
  // cover are wanted too.
  m->statusManager->_nextScene = StatusManager::SCENE_FREE_BOTTLE;
  m->sceneController->toScene(SceneNames::FREE_BOTTLE, true);
  run.app.settle();
  run.step(2);
  look("album_cover");
  run.step(5);
  look("album_cover_opening");
  run.stepUntil([&] { return run.scene()->paging().frontPageAnimationManager.state() == 0; });
  run.step(2);
  look("album_contents");
  run.tapTab(2);
  run.settlePages();
  look("album_section1");
  run.turnRight();
  look("album_page3");
  // turnRight() would wait for the page to settle; four frames after the bare tap it is still
  // turning.
  run.tapNamed("right_arrow");
  run.step(4);
  look("album_turning");
  run.settlePages();
  look("album_page4");
  run.tapTab(1);
  run.step(4);
  look("album_riffle");
  run.settlePages();
  EXPECT_EQ(run.scene()->page_count(), 1);
}

}  // namespace
