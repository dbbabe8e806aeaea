#include <gtest/gtest.h>

#include <filesystem>

#include "ads/MyTweet.h"
#include "frame/SceneController.h"
#include "kisekae_fixture.h"
#include "platform/device/Log.h"
#include "platform/display/BitmapData.h"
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
