#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "ads/MyTweet.h"
#include "frame/DepthManager.h"
#include "frame/MyScroll.h"
#include "frame/SceneController.h"
#include "kisekae_fixture.h"
#include "platform/device/Log.h"
#include "platform/display/BitmapData.h"
#include "platform/host/HeadlessHost.h"
#include "state/SaveDataKeys.h"

namespace {

using fbtest::KisekaeRun;
constexpr int TREE = 1, FLOWER = 2, OBJ = 3;

// The first unlocked flower, tree and object (the default unlocks are in every new game).
int firstUnlocked(const std::vector<int>& list) {
  return list.size() > 1 ? list[1] : 0;
}

TEST(KisekaeScene, EditEntryOpensThePanelOnTheFifthStepWithBackAndShareOff) {
  KisekaeRun run;
  run.makeBottle(1, 2);
  run.enter(1, false);
  auto s = run.scene();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->gameStat, KisekaeScene::GAME_TO_KISEKAE);
  run.stepUntil([&] { return s->gameStat == KisekaeScene::GAME_KISEKAE; });
  EXPECT_EQ(run.pop().my_tab_no, KisekaePop::TAB_PLANT);
  // Back does nothing while editing: the only way out is the save.
  run.step(20);
  run.tapChild(s->uiGroup()->backButton);
  run.step(30);
  EXPECT_EQ(run.current(), KisekaeScene::SCENE_NAME);
  EXPECT_EQ(run.main()->pro->selectFreeBottleNo, 1);
}

TEST(KisekaeScene, NineTapsOfOneFlowerFillSlotsTwoToTenAndEndTheChoice) {
  KisekaeRun run;
  run.makeBottle(1, 2);
  run.edit(1);
  const int flower = firstUnlocked(run.pop().sorting_flower_list);
  ASSERT_GT(flower, 0);
  run.tapIcon(1, 1);
  EXPECT_EQ(run.pop().secchi_flg, 1);
  EXPECT_FALSE(run.marker(1)->visible()) << "a flower never goes to slot 1";
  for (int s = 2; s <= 10; ++s) {
    ASSERT_TRUE(run.marker(s)->visible()) << s;
    run.tapMarker(s);
    EXPECT_EQ(run.figure(s)->myNo, flower) << s;
    // A tap during the effect is ignored.
    if (s < 10) {
      run.tapMarker(s + 1);
      EXPECT_EQ(run.figure(s + 1)->myShurui, RuleConstants::FRAME_NONE) << s + 1;
    }
    run.waitEffect();
  }
  for (int s = 1; s <= 10; ++s) EXPECT_FALSE(run.marker(s)->visible()) << s;
  EXPECT_EQ(run.pop().mySelect_group, 0) << "the choice ended by itself";
  EXPECT_FALSE(run.pop().rejectShown());
  EXPECT_EQ(run.figure(1)->myShurui, RuleConstants::FRAME_NONE);
  run.shot("kisekae_nine_flowers");
  // Each placement reached the bottle's files at once.
  EXPECT_EQ(run.stored(1, 10), (std::array<int, 2>{FLOWER, flower}));
}

TEST(KisekaeScene, ATreeEndsTheChoiceAtOnce) {
  KisekaeRun run;
  run.makeBottle(1, 1);
  run.edit(1);
  const int tree = firstUnlocked(run.pop().sorting_wood_list);
  ASSERT_GT(tree, 0);
  // The tree rows follow the flowers: drag the list up to them.
  auto icon = run.pop().icon(9, 1);
  ASSERT_TRUE(icon);
  rt::Rectangle r = icon->getBounds(run.host().stage());
  run.dragList(r.y - 890);
  ASSERT_TRUE(icon->visible());
  run.tapIcon(9, 1);
  ASSERT_TRUE(run.marker(1)->visible());
  EXPECT_FALSE(run.marker(2)->visible());
  run.tapMarker(1);
  EXPECT_EQ(run.figure(1)->myShurui, TREE);
  EXPECT_EQ(run.pop().mySelect_group, 0);
  EXPECT_FALSE(run.marker(1)->visible());
}

// A figure moved away kept its old pending choice; placing the same item there again toggled the
// choice off and stored an empty slot under the shown item.
TEST(KisekaeScene, PlaceMovePlaceTheSameItemAgainKeepsIt) {
  KisekaeRun run;
  run.makeBottle(1, 2);
  run.edit(1);
  const int flower = firstUnlocked(run.pop().sorting_flower_list);
  run.tapIcon(1, 1);
  run.tapMarker(3);
  run.waitEffect();
  run.tapChild(run.pop().toReject());  // cancels the choice
  run.step();
  run.tapFigure(3);
  ASSERT_EQ(run.pop().mySelect_shoji_no, 3);
  ASSERT_TRUE(run.marker(4)->visible());
  run.shot("kisekae_selected");
  run.tapMarker(4);
  EXPECT_EQ(run.figure(4)->myNo, flower);
  EXPECT_EQ(run.figure(3)->myShurui, RuleConstants::FRAME_NONE);
  run.tapIcon(1, 1);
  run.tapMarker(3);
  run.waitEffect();
  EXPECT_EQ(run.figure(3)->myShurui, FLOWER);
  EXPECT_EQ(run.figure(3)->myNo, flower);
  EXPECT_EQ(run.stored(1, 3), (std::array<int, 2>{FLOWER, flower}));
  EXPECT_EQ(run.stored(1, 4), (std::array<int, 2>{FLOWER, flower})) << "flushed with the placement";
}

TEST(KisekaeScene, ARemovalReachesTheFilesOnlyWithTheCloseSave) {
  KisekaeRun run;
  run.makeBottle(1, 2, {{5, OBJ, 1}, {6, FLOWER, 2}});
  run.edit(1);
  run.tapPanelTab(KisekaePop::TAB_OBJECT);
  run.tapFigure(5);
  ASSERT_EQ(run.pop().mySelect_shoji_no, 5);
  run.tapChild(run.pop().toReject());
  EXPECT_EQ(run.figure(5)->myShurui, RuleConstants::FRAME_NONE);
  rt::Value live = run.save().free_secchi_ornament_load(1, 5);
  EXPECT_EQ(live.at(1).asInt(), 0) << "in memory the slot is empty";
  // The mode button saves and returns to the album.
  run.tapChild(run.scene()->uiGroup()->kisekaeButton);
  run.app.settle();
  run.step(5);
  EXPECT_EQ(run.current(), "FreeBottleScene");
  EXPECT_EQ(run.stored(1, 5), (std::array<int, 2>{RuleConstants::FRAME_NONE, 0}))
      << "the close save writes an empty slot as none";
  EXPECT_EQ(run.stored(1, 6), (std::array<int, 2>{FLOWER, 2}));
  // A new display of the bottle reads the slot as empty too.
  auto t = std::make_shared<TerrariumALL>();
  t->initialize();
  t->_set_free_bottle(1);
  EXPECT_EQ(t->_secchi_mc[5]->myShurui, RuleConstants::FRAME_NONE);
  EXPECT_EQ(t->_secchi_mc[6]->myNo, 2);
}

TEST(KisekaeScene, ARemovalWithoutAFlushIsNotOnDiskYet) {
  KisekaeRun run;
  run.makeBottle(1, 2, {{5, OBJ, 1}});
  run.edit(1);
  run.tapPanelTab(KisekaePop::TAB_OBJECT);
  run.tapFigure(5);
  run.tapChild(run.pop().toReject());
  ASSERT_EQ(run.figure(5)->myShurui, RuleConstants::FRAME_NONE);
  // A reader of the files (the store closed behind the screen) still finds the object.
  EXPECT_EQ(run.stored(1, 5), (std::array<int, 2>{OBJ, 1}));
}

TEST(KisekaeScene, LeavingWhileEditingKeepsMovesAndRemovals) {
  KisekaeRun run;
  run.makeBottle(1, 2, {{5, OBJ, 1}, {6, FLOWER, 2}});
  run.edit(1);
  run.tapPanelTab(KisekaePop::TAB_OBJECT);
  run.tapFigure(5);
  run.tapChild(run.pop().toReject());
  run.tapPanelTab(KisekaePop::TAB_PLANT);
  run.tapFigure(6);
  run.tapMarker(7);
  ASSERT_EQ(run.figure(7)->myNo, 2);
  // The app returns to the title (a long absence): the screen is left without the save.
  run.main()->sceneController->toScene(SceneNames::TITLE, false);
  run.app.settle();
  EXPECT_EQ(run.stored(1, 5), (std::array<int, 2>{0, 0}));
  EXPECT_EQ(run.stored(1, 6), (std::array<int, 2>{0, 0}));
  EXPECT_EQ(run.stored(1, 7), (std::array<int, 2>{FLOWER, 2}));
}

TEST(KisekaeScene, ABackgroundIsDrawnAndStoredAtOnce) {
  KisekaeRun run;
  run.makeBottle(1, 2);
  run.edit(1);
  run.tapPanelTab(KisekaePop::TAB_SKIN);
  EXPECT_EQ(run.pop().my_tab_no, KisekaePop::TAB_SKIN);
  run.dragList(run.pop().icon(2, 2)->getBounds(run.host().stage()).y - 890);
  run.tapIcon(2, 2);  // background 7: Japanese garden, first variant
  EXPECT_EQ(run.pop().shownSkin, 7);
  EXPECT_EQ(KisekaePop::backgroundName(7), "Background3_1");
  EXPECT_EQ(KisekaePop::backgroundName(6), "Background2_3");
  run.save().close_free_secchi(1);
  EXPECT_EQ(run.save().free_bottle_skin_load(1), 7);
  run.shot("kisekae_background");
}

// The panel's list as a player's script drags it: pulled past either end and let go it springs
// back onto that end, and its position bar, dragged from one end of its track to the other,
// carries the list over its whole range with the bar standing where the list stands.
TEST(KisekaeScene, TheListSpringsBackFromEitherEndAndItsBarDragsItEndToEnd) {
  KisekaeRun run;
  run.makeBottle(1, 2);
  run.edit(1);
  MyScroll& list = *run.pop().scroll();
  auto content = list.TargetContainer;
  const rt::Rectangle mask = content->mask()->getBounds(run.host().stage());
  const auto& meter = *list.depthManager;
  const rt::Rectangle track = meter.depthEventArea->getBounds(run.host().stage());
  auto seen = [&] { return content->getBounds(run.host().stage()); };
  auto bar = [&] { return meter.myBar->getBounds(run.host().stage()); };
  auto play = [&](const std::string& steps) {
    std::string err;
    auto script = rt::parseScript(steps, "drag", &err);
    ASSERT_TRUE(script) << err;
    std::ostringstream out;
    ASSERT_TRUE(rt::runScript(run.host(), *script, out, &err)) << err;
  };
  // Opened with the content's top on the mask's top and the bar at the top of its track.
  ASSERT_GT(seen().height, mask.height) << "the plants tab scrolls";
  EXPECT_NEAR(seen().top(), mask.top(), 0.5);
  run.step();
  EXPECT_NEAR(bar().top(), track.top(), 0.5);

  // Pulled within the list's window, which a drag ends by leaving.
  play(R"([{"drag": {"path": [[320, 872], [320, 1008]], "frames": 8}}])");
  EXPECT_GT(seen().top(), mask.top() + 100) << "pulled down past the top";
  play(R"([{"frames": 120}])");
  EXPECT_NEAR(seen().top(), mask.top(), 0.01) << "sprang back onto the top";

  play(R"([{"drag": {"path": [[320, 1008], [320, 872]], "frames": 8}}])");
  EXPECT_LT(seen().bottom(), mask.bottom() - 10) << "pulled up past the bottom";
  play(R"([{"frames": 120}])");
  EXPECT_NEAR(seen().bottom(), mask.bottom(), 0.01) << "sprang back onto the bottom";
  EXPECT_NEAR(bar().bottom(), track.bottom(), 0.5);

  // The bar, from the bottom of its track to the top and back, one frame at a time.
  const double x = track.x + track.width / 2;
  for (auto [from, to] : {std::pair{track.bottom() - 1, track.top() + 1},
                          std::pair{track.top() + 1, track.bottom() - 1}}) {
    for (int k = 1; k <= 10; ++k) {
      const double y = from + (to - from) * k / 10;
      play(R"([{"drag": {"path": [[)" + std::to_string(x) + "," + std::to_string(from) + "], [" +
           std::to_string(x) + "," + std::to_string(y) + R"(]], "frames": 1}}, {"frames": 1}])");
      // Where the bar stands in its track, the list stands in its range.
      const double barShare = (bar().top() - track.top()) / (track.height - bar().height);
      const double listShare = (mask.top() - seen().top()) / (seen().height - mask.height);
      EXPECT_NEAR(barShare, listShare, 0.01) << "bar dragged to " << y;
    }
    EXPECT_NEAR(bar().top() < track.top() + 1 ? seen().top() : seen().bottom(),
                bar().top() < track.top() + 1 ? mask.top() : mask.bottom(), 0.01)
        << "the bar at an end of its track puts the list at that end";
  }
  EXPECT_NEAR(bar().bottom(), track.bottom(), 0.5);
  EXPECT_NEAR(seen().bottom(), mask.bottom(), 0.01);
}

// A press on a list icon held 200 ms (four frames) before the release still chooses the icon;
// one held 250 ms is the start of a drag of the list and chooses nothing.
TEST(KisekaeScene, AnIconChoosesOnAPressOfUpToTwoHundredMilliseconds) {
  KisekaeRun run;
  run.makeBottle(1, 2);
  run.edit(1);
  ASSERT_EQ(run.host().stage().frameRate(), 20) << "a frame is 50 ms";
  const rt::Rectangle b = run.pop().icon(1, 1)->getBounds(run.host().stage());
  for (auto [frames, chooses] : {std::pair{5, false}, std::pair{4, true}}) {
    run.host().drag({{b.x + b.width / 2, b.y + b.height / 2}}, frames);
    EXPECT_EQ(run.pop().mySelect_group == 1 && run.pop().mySelect_no == 1, chooses)
        << frames * 50 << " ms";
    EXPECT_EQ(run.marker(2)->visible(), chooses) << "placing armed";
  }
}

// A tapped tree is framed at exactly twice the size, zooming out from a flower's two and a half.
TEST(KisekaeScene, ATappedTreeIsFramedAtTwiceItsSizeAFlowerAtTwoAndAHalf) {
  KisekaeRun run;
  run.makeBottle(1, 2, {{1, TREE, 1}, {3, FLOWER, 1}});
  run.enter(1, true);
  auto s = run.scene();
  ASSERT_TRUE(s);
  run.step(30);
  for (auto [slot, scale] : {std::pair{1, 2.0}, std::pair{3, 2.5}, std::pair{1, 2.0}}) {
    run.tapFigure(slot);
    run.step(8);
    EXPECT_EQ(s->cell_get_no, slot);
    EXPECT_TRUE(s->cellMenu()->visible()) << slot;
    EXPECT_NEAR(s->panView()->scaleX(), scale, 1e-9) << "slot " << slot;
  }
}

TEST(KisekaeScene, ViewModeOpensTheLabelOverATappedFigureAndShareSendsTheBottleNow) {
  KisekaeRun run;
  run.makeBottle(1, 2, {{3, FLOWER, 1}}, 4);
  auto before = std::make_shared<rt::BitmapData>(4, 4, true, 0);
  run.main()->pro->lastFreeBottleBitmapData = before;
  run.enter(1, true);
  auto s = run.scene();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->gameStat, KisekaeScene::GAME_NORMAL);
  EXPECT_FALSE(run.main()->pro->isViewForFreeBottle) << "a view entry clears it";
  run.step(30);
  run.tapFigure(3);
  run.step(8);
  EXPECT_EQ(s->cell_open_flg, 2);
  EXPECT_TRUE(s->cellMenu()->visible());
  EXPECT_NEAR(s->panView()->scaleX(), KisekaeScene::TERRARIUM_SCALE_MAX, 1e-9);
  run.shot("kisekae_label");
  // Share: the bottle as it stands, not the older card picture.
  run.tapChild(s->uiGroup()->tweetButton);
  EXPECT_NE(run.main()->pro->lastFreeBottleBitmapData, before);
  ASSERT_TRUE(run.main()->pro->lastFreeBottleBitmapData);
  EXPECT_EQ(run.main()->pro->lastFreeBottleBitmapData->width(), 640);
  // Back returns to the album without the save.
  run.tapChild(s->uiGroup()->backButton);
  run.app.settle();
  EXPECT_EQ(run.current(), "FreeBottleScene");
}

// A slot list of five entries (an older or damaged copy) keeps its four flowers in their slots
// through an edit and the close save, which writes the other slots as none.
TEST(KisekaeScene, AShortSlotListKeepsItsFlowersThroughAnEditAndTheCloseSave) {
  rt::LogCapture log;
  KisekaeRun run;
  run.makeBottle(1, 2);
  run.save().free_bottle_skin_load(1);  // opens the store
  auto store = (*run.main()->freeBottleSO)[1];
  std::vector<rt::Value> five = {savekeys::emptyIntList()};
  for (int n = 1; n <= 4; ++n) five.push_back(savekeys::slotRecord(FLOWER, n));
  store->data.set("terrariumSecchi", rt::Value::objectVector(savekeys::INT_LIST_TYPE, five, true));
  ASSERT_TRUE(store->flush());
  run.save().close_free_secchi(1);

  run.edit(1);
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(run.figure(s)->myNo, s) << s;
  EXPECT_TRUE(log.contains(rt::LogLevel::Warn, "SaveData", "a slot list of 5 entries"));
  run.tapPanelTab(KisekaePop::TAB_OBJECT);
  run.tapIcon(1, 1);
  run.tapMarker(7);
  run.waitEffect();
  run.tapChild(run.scene()->uiGroup()->kisekaeButton);
  run.app.settle();
  run.step(5);
  ASSERT_EQ(run.current(), "FreeBottleScene");
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(run.stored(1, s), (std::array<int, 2>{FLOWER, s})) << s;
  EXPECT_EQ(run.stored(1, 7)[0], OBJ);
  EXPECT_EQ(run.stored(1, 5), (std::array<int, 2>{RuleConstants::FRAME_NONE, 0}));
}

TEST(KisekaeScene, DamagedBottleStoresOpenAsASensibleBottle) {
  KisekaeRun run;
  run.makeBottle(1, 2);
  run.save().free_bottle_skin_load(1);
  auto store = (*run.main()->freeBottleSO)[1];
  store->data.set("skinNo", 99);
  store->data.set("terrariumSecchi", "broken");
  run.main()->so->data.get("free_bottle_bottleKind").setAt(1, 9);
  run.edit(1);
  EXPECT_EQ(run.pop().shownSkin, 1);
  EXPECT_GE(run.bottle().nowFrame, 1);
  EXPECT_LE(run.bottle().nowFrame, 5);
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(run.figure(s)->myShurui, RuleConstants::FRAME_NONE) << s;
  // Editing still works on it.
  run.tapIcon(1, 1);
  run.tapMarker(2);
  EXPECT_EQ(run.figure(2)->myShurui, FLOWER);
}

}  // namespace
