#include <cstdlib>
#include <fstream>
#include <vector>

#include "../fakes/recording_extension.h"
#include "ads/TweetANE.h"
#include "album_fixture.h"
#include "platform/display/BitmapData.h"

namespace {

using albumtest::AlbumRun;
constexpr int FLOWER = RuleConstants::FRAME_PLANT_FLOWER;
constexpr int OBJ = RuleConstants::FRAME_OBJ;

std::array<int, 2> slotOf(SaveData& save, int bottle, int slot) {
  rt::Value rec = save.free_secchi_ornament_load(bottle, slot);
  return {rec.at(1).asInt(), rec.at(2).asInt()};
}

// From the album's contents page to bottle page 3 the way a player goes: tab 2, then the first
// page button of the section's index page.
void toPage3(AlbumRun& run) {
  run.tapTab(2);
  run.settlePages();
  ASSERT_EQ(run.scene()->page_count(), 2);
  run.tapChild(run.scene()->freeBottleIndexPage->getChildByName("button1"));
  run.settlePages();
  ASSERT_EQ(run.scene()->page_count(), 3);
}

// The whole road of a free bottle, played as a player: a new bottle of the seaside kind in slot
// 1, decorated on the dress-up screen and saved, the same after a restart, one more slot bought
// with tickets, and the bottle's card shared.
TEST(AlbumStory, CreateDecorateRestartBuyAndShare) {
  fakes::RecordingExtension share(TweetANE::EXTENSION_ID);
  share.answer("tweet", std::string("ok"));
  share.answer("adid_func", std::string("id-1"));
  AlbumRun run;
  run.seed(4);
  run.save().ticket_cnt_save(40);
  run.open();
  ASSERT_EQ(run.current(), FreeBottleScene::SCENE_NAME);
  EXPECT_EQ(run.scene()->current_page, run.scene()->freeIndexPage) << "it opens on its contents";
  EXPECT_EQ(run.scene()->max_page_count(), 4);
  run.shot("story_1_contents");

  toPage3(run);
  auto scene = run.scene();
  EXPECT_EQ(run.slot(1)->currentFrame(), FreeContentsPage::SLOT_EMPTY);
  EXPECT_EQ(cliputil::textIn(*run.slot(1), "numberText"), "01");

  // Create: a bottle of kind 2 in slot 1; its card opens.
  run.create(1, 2);
  EXPECT_EQ(run.save().free_bottle_bottleKind_load(1), 2);
  auto card = scene->toEditPop;
  run.stepUntil([&] { return card->getPopStat() == 2; }, 60);
  EXPECT_EQ(cliputil::textIn(*card->bottlePart(), "numberText"), "NO.1");
  EXPECT_EQ(run.slot(1)->currentFrame(), FreeContentsPage::SLOT_BOTTLE);
  EXPECT_EQ(cliputil::textIn(*run.slot(1), "numberText"), "NO.1");
  auto emptyPicture = scene->contentsPage->pictureOf(1);
  ASSERT_TRUE(emptyPicture);
  run.shot("story_2_card_new");

  // Edit: the dress-up screen is pushed over the album.
  run.press(card, "toEdit");
  run.step();
  run.app.settle();
  ASSERT_EQ(run.current(), KisekaeScene::SCENE_NAME);
  auto dress = run.kisekae();
  EXPECT_EQ(dress->bottle_no, 1);
  run.stepUntil([&] { return dress->gameStat == KisekaeScene::GAME_KISEKAE; });
  run.step(20);
  // Three flowers in slots 2, 3 and 4, then the choice is put away.
  const int flower =
      run.pop().sorting_flower_list.size() > 1 ? run.pop().sorting_flower_list[1] : 0;
  ASSERT_GT(flower, 0);
  run.tapIcon(1, 1);
  for (int s : {2, 3, 4}) {
    run.tapMarker(s);
    run.waitEffect();
  }
  run.tapChild(run.pop().toReject());
  run.step();
  // An object in slot 6.
  run.tapPanelTab(KisekaePop::TAB_OBJECT);
  const int obj = run.pop().sorting_obj_list.size() > 1 ? run.pop().sorting_obj_list[1] : 0;
  ASSERT_GT(obj, 0);
  run.tapIcon(1, 1);
  run.tapMarker(6);
  run.waitEffect();
  if (run.pop().mySelect_group != 0) {
    run.tapChild(run.pop().toReject());
    run.step();
  }
  ASSERT_EQ(run.figure(6)->myShurui, OBJ);
  // Move the flower of slot 4 to slot 8, remove the one of slot 3.
  run.tapPanelTab(KisekaePop::TAB_PLANT);
  run.tapFigure(4);
  ASSERT_EQ(run.pop().mySelect_shoji_no, 4);
  run.tapMarker(8);
  EXPECT_EQ(run.figure(8)->myNo, flower);
  EXPECT_EQ(run.figure(4)->myShurui, RuleConstants::FRAME_NONE);
  run.tapFigure(3);
  ASSERT_EQ(run.pop().mySelect_shoji_no, 3);
  run.tapChild(run.pop().toReject());
  run.step();
  EXPECT_EQ(run.figure(3)->myShurui, RuleConstants::FRAME_NONE);
  // A background: the Japanese garden's first (7).
  run.tapPanelTab(KisekaePop::TAB_SKIN);
  run.dragList(run.pop().icon(2, 2)->getBounds(run.host().stage()).y - 890);
  run.tapIcon(2, 2);
  EXPECT_EQ(run.pop().shownSkin, 7);
  run.shot("story_3_dressup");

  // Save: back in the album, whose page and card show the bottle as it is now.
  run.tapChild(dress->uiGroup()->kisekaeButton);
  run.stepUntil([&] {
    return run.current() == FreeBottleScene::SCENE_NAME &&
           !run.main()->sceneController->isChanging();
  });
  run.step(3);
  ASSERT_EQ(run.current(), FreeBottleScene::SCENE_NAME);
  ASSERT_EQ(run.scene(), scene) << "the waiting album came back";
  EXPECT_EQ(scene->_popup_flg, FreeBottleScene::POPUP_EDIT_BOTTLE) << "the card is still open";
  EXPECT_EQ(scene->page_count(), 3);
  auto decorated = scene->contentsPage->pictureOf(1);
  ASSERT_TRUE(decorated);
  EXPECT_NE(decorated, emptyPicture) << "the page drew the bottle anew";
  EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(run.slot(1)->getChildByName("bottleBack"))
                ->currentFrame(),
            7);
  EXPECT_EQ(run.main()->pro->lastFreeBottleBitmapData, card->tweetBitmapdata)
      << "the card made a new share picture";
  run.step(20);  // the curtain has uncovered the album
  run.shot("story_4_back_in_album");
  run.press(card, "toClose");
  run.stepUntil([&] { return scene->_popup_flg == FreeBottleScene::POPUP_NONE; }, 60);
  run.step(5);
  EXPECT_EQ(run.current(), FreeBottleScene::SCENE_NAME) << "closing the card pushes nothing";

  // A restart: the bottle is the same.
  run.restart();
  EXPECT_EQ(run.save().free_bottle_bottleKind_load(1), 2);
  EXPECT_EQ(run.save().free_bottle_skin_load(1), 7);
  EXPECT_EQ(slotOf(run.save(), 1, 2), (std::array<int, 2>{FLOWER, flower}));
  // Emptied slots, written by the close save as none.
  EXPECT_EQ(slotOf(run.save(), 1, 3), (std::array<int, 2>{RuleConstants::FRAME_NONE, 0}));
  EXPECT_EQ(slotOf(run.save(), 1, 4), (std::array<int, 2>{RuleConstants::FRAME_NONE, 0}));
  EXPECT_EQ(slotOf(run.save(), 1, 6), (std::array<int, 2>{OBJ, obj}));
  EXPECT_EQ(slotOf(run.save(), 1, 8), (std::array<int, 2>{FLOWER, flower}));
  run.open();
  toPage3(run);
  EXPECT_EQ(run.slot(1)->currentFrame(), FreeContentsPage::SLOT_BOTTLE);

  // Buy slot 5 with 30 of the 40 tickets, on page 4.
  run.turnRight();
  ASSERT_EQ(run.scene()->page_count(), 4);
  EXPECT_EQ(run.slot(1)->currentFrame(), FreeContentsPage::SLOT_BUY);
  EXPECT_EQ(cliputil::textIn(*run.slot(1), "numberText"), "05");
  run.tapSlot(1);
  run.step(3);
  EXPECT_EQ(run.scene()->_popup_flg, FreeBottleScene::POPUP_DOUGA_OPEN);
  auto douga = run.scene()->toDouga;
  EXPECT_FALSE(douga->isMistForm()) << "the album's video dialog offers a slot";
  run.stepUntil([&] { return douga->getPopStat() == 2; }, 60);
  run.shot("story_5_buy");
  run.press(douga, "kirifukiMaxButton");
  run.stepUntil([&] { return run.scene()->_popup_flg == FreeBottleScene::POPUP_NONE; }, 60);
  EXPECT_EQ(run.save().free_bottle_count_load(), 5);
  EXPECT_EQ(run.save().ticket_cnt_load(), 10);
  EXPECT_EQ(run.slot(1)->currentFrame(), FreeContentsPage::SLOT_EMPTY);
  EXPECT_EQ(run.slot(2)->currentFrame(), FreeContentsPage::SLOT_BUY);
  EXPECT_EQ(cliputil::textIn(*run.slot(2), "numberText"), "06");
  EXPECT_EQ(run.scene()->page_count(), 4) << "the page does not move";
  run.shot("story_6_bought");

  // Share from the card of bottle 1.
  run.turnLeft();
  run.tapSlot(1);
  run.step(2);
  auto card2 = run.scene()->toEditPop;
  run.press(card2, "toTwitter");
  ASSERT_FALSE(share.calls().empty());
  const auto& last = share.calls().back();
  ASSERT_EQ(last.name, "tweet");
  const auto& png = std::get<std::vector<uint8_t>>(last.args.at(1));
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  EXPECT_EQ(std::get<double>(last.args.at(2)), card2->tweetBitmapdata->width());
  run.shot("story_7_card_share");
  if (const char* d = std::getenv("VERDALIS_SHOTS")) {
    std::ofstream out(std::string(d) + "/story_7_shared_picture.png", std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }

  // The purchase and the tickets reached the device together.
  run.restart();
  EXPECT_EQ(run.save().free_bottle_count_load(), 5);
  EXPECT_EQ(run.save().ticket_cnt_load(), 10);
}

}  // namespace
