/*
 * Checks the free bottle album against prepared saves: what its pages show, how it turns, how its
 * dialogs answer and how it opens on damaged stores. Tests seed a slot count and perhaps bottles,
 * open the scene and step frames by hand, because turns and dialogs need several frames to finish.
 * The expected pages follow from one layout: page 1 is the contents, then each section of 20 slots
 * takes one index page and five pages of four slots. The book ends on the page of the next slot to
 * buy, or on page 31 with 100 owned.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "../state/flow_fixture.h"
#include "ads/VideoRewards.h"
#include "album_fixture.h"
#include "frame/SoundMaster.h"
#include "growing/AsobiPop.h"
#include "growing/DougaFlow.h"
#include "platform/video/FakeVideoNetwork.h"

namespace {

using albumtest::AlbumRun;
namespace cp = cliputil;

std::shared_ptr<rt::MovieClip> clipAt(const rt::DisplayObject& root, const std::string& path) {
  return cp::clipAt(root, path);
}
// A path that leads to no clip gives -1 rather than a null access, so a wrong path fails a
// comparison with an expected frame.
int frameAt(const rt::DisplayObject& root, const std::string& path) {
  auto c = clipAt(root, path);
  return c ? c->currentFrame() : -1;
}
// A missing child counts as not shown, so a false result covers both a hidden child and one that
// is not there.
bool shownAt(const rt::DisplayObject& root, const std::string& path) {
  auto c = cp::childAt(root, path);
  return c && c->visible();
}

// Shows page p as a turn to it would (the arrows and tabs then follow the page).
void showPage(AlbumRun& run, int p) {
  run.scene()->update_page(p);
  // The flip runs over several frames; reading tabs, arrows or slots before FLIP_NONE could still
  // find the state of the page being left.
  run.stepUntil([&] { return run.scene()->paging().flipStatus == BookPaging::FLIP_NONE; });
}

// Whether a tab takes taps is kept in the click manager, apart from the frame it is drawn with, so
// the tests check both.
bool tabEnabled(AlbumRun& run, int k) {
  return run.main()->myClickManager->getClickFlg(run.scene()->paging().jumpButton(k));
}

// ------------------------------------------------------------------------- what the pages show

TEST(AlbumPages, FourSlotsOnANewGame) {
  AlbumRun run;
  run.seed(4, {{2, 3}});
  run.open();
  auto s = run.scene();
  // Slots 1 to 4 fill page 3 and slot 5, the one for sale, is the first of page 4, which makes
  // page 4 the last.
  EXPECT_EQ(s->max_page_count(), 4);
  // The contents page: only section 1.
  auto& index = *s->freeIndexPage;
  // On the contents page frame 1 is an open section and frame 2 a closed one. The buttons of a
  // section's index page, checked further down, use the two frames the other way round.
  EXPECT_EQ(frameAt(index, "button1"), 1);
  EXPECT_EQ(cliputil::textIn(index, "button1.index_title_text"), "NO.1 ~ NO.20");
  EXPECT_EQ(cliputil::textIn(index, "button1.index_count_text"), "P2");
  EXPECT_TRUE(shownAt(index, "indexMark1"));
  for (int i = 2; i <= 5; ++i) {
    const std::string b = "button" + std::to_string(i);
    EXPECT_EQ(frameAt(index, b), 2) << i;
    EXPECT_EQ(cliputil::textIn(index, b + ".index_count_text"), "") << i;
    EXPECT_FALSE(shownAt(index, "indexMark" + std::to_string(i))) << i;
  }
  // Tabs 1 and 2 lead somewhere; 3 to 6 are greyed and refuse taps.
  EXPECT_EQ(s->paging().jumpButton(1)->currentFrame(), 2);
  EXPECT_TRUE(tabEnabled(run, 2));
  for (int k = 3; k <= 6; ++k) {
    EXPECT_EQ(s->paging().jumpButton(k)->currentFrame(), 3) << k;
    EXPECT_FALSE(tabEnabled(run, k)) << k;
  }
  run.tapTab(3);
  run.settlePages();
  // page_count() is the number of the page shown, not a total, so 1 means that the refused tap
  // left the book where it was.
  EXPECT_EQ(s->page_count(), 1);

  // Page 3: bottles 1 to 4, bottle 2 created.
  showPage(run, 3);
  EXPECT_EQ(cliputil::textIn(*s->contentsPage, "no_text"), "NO.1 ~ NO.4");
  for (int slot : {1, 3, 4}) {
    EXPECT_EQ(run.slot(slot)->currentFrame(), FreeContentsPage::SLOT_EMPTY) << slot;
    EXPECT_EQ(cliputil::textIn(*run.slot(slot), "numberText"), "0" + std::to_string(slot));
  }
  EXPECT_EQ(run.slot(2)->currentFrame(), FreeContentsPage::SLOT_BOTTLE);
  EXPECT_EQ(cliputil::textIn(*run.slot(2), "numberText"), "NO.2");
  EXPECT_TRUE(shownAt(*s->contentsPage, "picture_aria2"));
  EXPECT_FALSE(shownAt(*s->contentsPage, "picture_aria1"));
  ASSERT_TRUE(s->contentsPage->pictureOf(2));
  // The picture is made larger than the area it fills by 1 / 0.6: 360 pixels for an area 216 wide.
  EXPECT_EQ(s->contentsPage->pictureOf(2)->width(), 360) << "the area's size at 1 / 0.6";

  // Page 4, the last: the buy slot 5 and three locked slots; no right arrow.
  run.turnRight();
  // This has to hold before the slots are read, because slot() counts from 1 to 4 on the page
  // shown. In section 1, slot j of page p is bottle (p - 3) * 4 + j, so slot 1 here is bottle 5.
  ASSERT_EQ(s->page_count(), 4);
  EXPECT_EQ(run.slot(1)->currentFrame(), FreeContentsPage::SLOT_BUY);
  EXPECT_EQ(cliputil::textIn(*run.slot(1), "numberText"), "05");
  for (int slot : {2, 3, 4})
    EXPECT_EQ(run.slot(slot)->currentFrame(), FreeContentsPage::SLOT_LOCKED);
  EXPECT_FALSE(s->getChildByName("right_arrow")->visible());
  EXPECT_TRUE(s->getChildByName("left_arrow")->visible());

  // The section's index page: icons and thumbnails by slot state.
  showPage(run, 2);
  auto& sec = *s->freeBottleIndexPage;
  EXPECT_EQ(cliputil::textIn(sec, "titleText"), "NO.1~NO.20");
  // Button i of section 1 stands for page 2 + i, and its four icons for that page's slots; button
  // 1 is page 3 with bottles 1 to 4.
  EXPECT_EQ(frameAt(sec, "button1"), 2);
  EXPECT_EQ(cliputil::textIn(sec, "button1.pageText"), "P3");
  EXPECT_EQ(frameAt(sec, "button1.icon1"), FreeBottleIndexPage::ICON_EMPTY);
  EXPECT_EQ(cliputil::textIn(sec, "button1.icon1.numberText"), "01");
  EXPECT_EQ(frameAt(sec, "button1.icon2"), FreeBottleIndexPage::ICON_BOTTLE);
  EXPECT_EQ(cliputil::textIn(sec, "button1.icon2.numberText"), "NO.02");
  EXPECT_TRUE(shownAt(sec, "button1.pictureAria2"));
  EXPECT_FALSE(shownAt(sec, "button1.pictureAria1"));
  // Thumbnails are indexed by bottle number, and a slot without a bottle has none.
  ASSERT_TRUE(s->bottleSmallImages[2]);
  EXPECT_FALSE(s->bottleSmallImages[1]);
  EXPECT_EQ(frameAt(sec, "button2"), 2);
  EXPECT_EQ(frameAt(sec, "button2.icon1"), FreeBottleIndexPage::ICON_BUY);
  EXPECT_EQ(cliputil::textIn(sec, "button2.icon1.numberText"), "05");
  EXPECT_EQ(frameAt(sec, "button2.icon2"), FreeBottleIndexPage::ICON_LOCKED);
  // Buttons 3 to 5 stand for pages 5 to 7, beyond the last page 4, so they show neither a page
  // number nor icons and refuse taps.
  for (int i = 3; i <= 5; ++i) {
    const std::string b = "button" + std::to_string(i);
    EXPECT_EQ(frameAt(sec, b), 1) << i;
    EXPECT_FALSE(shownAt(sec, b + ".pageText")) << i;
    EXPECT_FALSE(shownAt(sec, b + ".icon1")) << i;
    EXPECT_FALSE(sec.buttonEnabled(i));
  }
  run.shot("album_pages_section1");
}

TEST(AlbumPages, TwentySlotsEndOnPageNineWhoseBuySlotIs21) {
  AlbumRun run;
  run.seed(20);
  run.open();
  auto s = run.scene();
  // Slot 21 is for sale and opens section 2. Its index page is 8, after the contents, the first
  // index page and five bottle pages, so the slot itself is on page 9.
  EXPECT_EQ(s->max_page_count(), 9);
  EXPECT_TRUE(tabEnabled(run, 3));
  EXPECT_FALSE(tabEnabled(run, 4));
  // Tabs and contents page open a section at different counts. Tab 3 follows the last page, which
  // includes the slot for sale, while the contents button waits for an owned slot in the section,
  // so it opens at 21.
  EXPECT_EQ(frameAt(*s->freeIndexPage, "button2"), 2) << "page 1 still enables only section 1";
  showPage(run, 7);
  run.turnRight();
  ASSERT_EQ(s->page_count(), 8);
  auto& sec = *s->freeBottleIndexPage;
  EXPECT_EQ(cliputil::textIn(sec, "titleText"), "NO.21~NO.40");
  EXPECT_TRUE(sec.buttonEnabled(1));
  EXPECT_EQ(cliputil::textIn(sec, "button1.pageText"), "P9");
  EXPECT_EQ(frameAt(sec, "button1.icon1"), FreeBottleIndexPage::ICON_BUY);
  EXPECT_EQ(cliputil::textIn(sec, "button1.icon1.numberText"), "21");
  for (int j = 2; j <= 4; ++j)
    EXPECT_EQ(frameAt(sec, "button1.icon" + std::to_string(j)), FreeBottleIndexPage::ICON_LOCKED);
  for (int i = 2; i <= 5; ++i) {
    EXPECT_EQ(frameAt(sec, "button" + std::to_string(i)), 1) << i;
    EXPECT_FALSE(shownAt(sec, "button" + std::to_string(i) + ".pageText")) << i;
  }
  run.turnRight();
  ASSERT_EQ(s->page_count(), 9);
  EXPECT_EQ(run.slot(1)->currentFrame(), FreeContentsPage::SLOT_BUY);
  EXPECT_FALSE(s->getChildByName("right_arrow")->visible()) << "page 9 is the last";
}

TEST(AlbumPages, TwentyOneSlotsOpenTheSecondSection) {
  AlbumRun run;
  run.seed(21);
  run.open();
  auto& index = *run.scene()->freeIndexPage;
  // 21 slots reach one slot into the second block of 20, hence two sections; the second starts at
  // page 2 + 6 = 8.
  EXPECT_EQ(index.enabledSections(), 2);
  EXPECT_EQ(cliputil::textIn(index, "button2.index_title_text"), "NO.21 ~ NO.40");
  EXPECT_EQ(cliputil::textIn(index, "button2.index_count_text"), "P8");
  EXPECT_EQ(frameAt(index, "button3"), 2);
}

TEST(AlbumPages, AHundredSlotsShowNoBuySlotAnywhere) {
  AlbumRun run;
  run.seed(100, {{100, 4}});
  run.open();
  auto s = run.scene();
  // The contents page and five sections of six pages make 31. There is no slot 101 to sell, so
  // nothing adds a page after that.
  EXPECT_EQ(s->max_page_count(), 31);
  for (int k = 1; k <= 6; ++k) EXPECT_TRUE(tabEnabled(run, k)) << k;
  showPage(run, 26);
  auto& sec = *s->freeBottleIndexPage;
  EXPECT_EQ(cliputil::textIn(sec, "titleText"), "NO.81~NO.100");
  for (int i = 1; i <= 5; ++i) {
    EXPECT_TRUE(sec.buttonEnabled(i)) << i;
    for (int j = 1; j <= 4; ++j) {
      const std::string icon = "button" + std::to_string(i) + ".icon" + std::to_string(j);
      // Slots 81 to 99 are owned but empty and 100 holds a bottle, so the icons differ; what must
      // not appear is a slot for sale or a locked one.
      EXPECT_NE(frameAt(sec, icon), FreeBottleIndexPage::ICON_BUY) << icon;
      EXPECT_NE(frameAt(sec, icon), FreeBottleIndexPage::ICON_LOCKED) << icon;
    }
  }
  EXPECT_EQ(cliputil::textIn(sec, "button5.icon4.numberText"), "NO.100");
  showPage(run, 31);
  EXPECT_EQ(cliputil::textIn(*run.slot(4), "numberText"), "NO.100");
  EXPECT_FALSE(s->getChildByName("right_arrow")->visible());
  EXPECT_TRUE(s->getChildByName("left_arrow")->visible());
}

// The text of a slot depends on its state and on the page. Without a bottle it is the bare number
// in two digits, 07, whether for sale or owned. With a bottle it is NO.7 on the bottle page but
// NO.07 on the section's index page.
TEST(AlbumPages, BottleSevenReadsByWhereItIsShown) {
  AlbumRun run;
  run.seed(6);
  run.open();
  showPage(run, 4);
  EXPECT_EQ(cliputil::textIn(*run.slot(3), "numberText"), "07") << "the buy slot";
  run.scene()->paging().setMaxPage(31);  // leave the page as it is shown
  // The argument is added to the stored count, 6 + 1 = 7, rather than replacing it.
  run.save().free_bottle_count_save(1);  // 7 owned
  // The page is filled again after each write to the save, so that the text read next comes from
  // the new state.
  run.scene()->updateContentsPage();
  EXPECT_EQ(cliputil::textIn(*run.slot(3), "numberText"), "07") << "owned and empty";
  run.save().free_bottle_bottleKind_save(7, 1);
  run.scene()->updateContentsPage();
  EXPECT_EQ(cliputil::textIn(*run.slot(3), "numberText"), "NO.7");
  showPage(run, 2);
  EXPECT_EQ(cliputil::textIn(*run.scene()->freeBottleIndexPage, "button2.icon3.numberText"),
            "NO.07");
}

// ------------------------------------------------------------------------------- paging

TEST(AlbumPaging, OnePageAwayTurnsFartherRiffles) {
  AlbumRun run;
  run.seed(20);
  run.open();
  auto s = run.scene();
  run.tapTab(2);  // page 2, one page away
  // The kind of turn has to be read while it runs: once settled, flipStatus is FLIP_NONE after a
  // single turn and after a riffle alike.
  run.step();
  EXPECT_FALSE(s->paging().isJumpPage);
  EXPECT_EQ(s->paging().flipStatus, BookPaging::FLIP_INC_START);
  run.stepUntil([&] { return s->paging().flipStatus == BookPaging::FLIP_NONE; });
  EXPECT_EQ(s->page_count(), 2);
  // The tab of the shown section on its index page does nothing.
  run.tapTab(2);
  run.step();
  EXPECT_EQ(s->paging().flipStatus, BookPaging::FLIP_NONE);
  // From page 2 to page 8 (tab 3): a riffle.
  run.tapTab(3);
  run.step();
  EXPECT_TRUE(s->paging().isJumpPage);
  EXPECT_EQ(s->paging().flipStatus, BookPaging::FLIP_CONTINUE_INC);
  run.stepUntil([&] { return s->paging().flipStatus == BookPaging::FLIP_NONE; });
  EXPECT_EQ(s->page_count(), 8);
  // On a bottle page the shown section's tab leads back to its index page.
  run.turnRight();
  ASSERT_EQ(s->page_count(), 9);
  run.tapTab(3);
  run.settlePages();
  EXPECT_EQ(s->page_count(), 8);
  EXPECT_EQ(run.main()->fps, 20) << "the book rests at 20 frames a second";
}

TEST(AlbumPaging, TheFooterAlbumButtonTurnsBackToPageOneInOneTurn) {
  AlbumRun run;
  run.seed(20);
  run.open();
  auto s = run.scene();
  showPage(run, 9);
  // No frame is stepped between the press and the checks below. The page number is already 1 while
  // the flip is only at its start, and eight pages back still count as one turn, where a tab would
  // riffle.
  s->footer->pressSceneButton(Footer::SCENE_NO_FREE_BOTTLE);
  EXPECT_EQ(s->page_count(), 1);
  EXPECT_FALSE(s->paging().isJumpPage) << "a single backward turn";
  EXPECT_EQ(s->paging().flipStatus, BookPaging::FLIP_DEC_START);
  EXPECT_EQ(run.main()->fps, 20) << "at the rate in force";
  run.stepUntil([&] { return s->paging().flipStatus == BookPaging::FLIP_NONE; });
  s->footer->pressSceneButton(Footer::SCENE_NO_FREE_BOTTLE);
  EXPECT_EQ(s->paging().flipStatus, BookPaging::FLIP_NONE) << "on page 1 nothing happens";
  EXPECT_EQ(run.current(), FreeBottleScene::SCENE_NAME);
}

TEST(AlbumPaging, AStoredMusicNumberOutsideOneToFivePlaysTheFirstTrack) {
  for (int stored : {0, 6}) {
    AlbumRun run;
    run.seed(4);
    // The number has to be stored before open(), since the track is checked as soon as the album
    // is open. 0 and 6 are the nearest values on either side of the range.
    run.main()->so->data.set("musicNo", stored);
    run.open();
    EXPECT_EQ(run.main()->soundMaster->mySoundManager.nowBGM, "main1") << stored;
  }
}

// ------------------------------------------------------------------------------- dialogs

TEST(AlbumDialogs, BuyingTheTwentiethSlotOpensTheThirdSectionWithoutMovingThePage) {
  AlbumRun run;
  run.seed(19);
  // A slot costs 30 tickets, so 35 pay for one and leave 5.
  run.save().ticket_cnt_save(35);
  run.open();
  auto s = run.scene();
  showPage(run, 7);
  EXPECT_EQ(s->max_page_count(), 7);
  EXPECT_FALSE(tabEnabled(run, 3));
  ASSERT_EQ(run.slot(4)->currentFrame(), FreeContentsPage::SLOT_BUY);
  run.tapSlot(4);
  run.step();  // the buy request turns into the video dialog's, served on the next frame
  // _click_flg holds a request still to be served and _popup_flg the dialog that is open. One
  // frame after the tap the request is there but no dialog yet.
  EXPECT_EQ(s->_click_flg, FreeBottleScene::POPUP_DOUGA_OPEN);
  EXPECT_EQ(s->_popup_flg, FreeBottleScene::POPUP_NONE);
  run.step();
  EXPECT_EQ(s->_popup_flg, FreeBottleScene::POPUP_DOUGA_OPEN);
  run.press(s->toDouga, "kirifukiMaxButton");
  run.stepUntil([&] { return s->_popup_flg == FreeBottleScene::POPUP_NONE; }, 60);
  EXPECT_EQ(run.save().free_bottle_count_load(), 20);
  EXPECT_EQ(run.save().ticket_cnt_load(), 5);
  EXPECT_EQ(s->page_count(), 7);
  EXPECT_EQ(run.slot(4)->currentFrame(), FreeContentsPage::SLOT_EMPTY);
  // With 20 owned, slot 21 is for sale. The last page goes from 7 straight to 9, because page 8 is
  // the index page of the new section.
  EXPECT_EQ(s->max_page_count(), 9);
  EXPECT_TRUE(tabEnabled(run, 3));
  EXPECT_EQ(s->paging().jumpButton(3)->currentFrame(), 1);
  EXPECT_TRUE(s->getChildByName("right_arrow")->visible());
  // The count and the tickets reached the device together.
  rt::Value stored = flowtest::reopenMainStore(run.dir.path());
  // These values come from the store opened again from the run's directory, so they show what was
  // written and not just what the running game holds.
  EXPECT_EQ(stored.get("free_bottle_count").asInt(), 20);
  EXPECT_EQ(stored.get("ticket_cnt").asInt(), 5);
}

TEST(AlbumDialogs, CreateWaitsForAKindAndClosingLeavesTheSlotEmpty) {
  AlbumRun run;
  run.seed(4);
  run.open();
  auto s = run.scene();
  showPage(run, 3);
  auto pop = s->toCreateBottle;
  auto& taps = *run.main()->myClickManager;
  run.tapSlot(2);
  run.step(2);
  ASSERT_EQ(s->_popup_flg, FreeBottleScene::POPUP_CREATE_BOTTLE);
  // The dialog needs some frames to reach state 2; its buttons are checked and tapped from there
  // on.
  run.stepUntil([&] { return pop->getPopStat() == 2; }, 60);
  EXPECT_FALSE(taps.getClickFlg(pop->button("toCreate"))) << "greyed until a kind is picked";
  EXPECT_TRUE(taps.getClickFlg(pop->icon(1)));
  run.tapChild(pop->button("toCreate"));
  EXPECT_EQ(pop->getPopStat(), 2);
  run.tapChild(pop->icon(4));
  EXPECT_TRUE(taps.getClickFlg(pop->button("toCreate")));
  run.tapChild(pop->icon(5));
  EXPECT_FALSE(pop->icon(4)->getChildByName("_select")->visible()) << "the mark moves";
  EXPECT_TRUE(pop->icon(5)->getChildByName("_select")->visible());
  run.tapChild(pop->icon(5));
  EXPECT_EQ(pop->_selectedBottleNo(), 5) << "the chosen kind stays chosen";
  run.press(pop, "toClose");
  run.stepUntil([&] { return s->_popup_flg == FreeBottleScene::POPUP_NONE; }, 60);
  // Extra frames after the dialog has gone, so that a card opened by mistake, as after a real
  // creation, would have time to appear.
  run.step(3);
  EXPECT_EQ(run.save().free_bottle_bottleKind_load(2), 0);
  EXPECT_EQ(s->_popup_flg, FreeBottleScene::POPUP_NONE) << "no card";
  EXPECT_EQ(run.slot(2)->currentFrame(), FreeContentsPage::SLOT_EMPTY);
  // A new opening starts without a kind.
  run.tapSlot(2);
  run.step(2);
  run.stepUntil([&] { return pop->getPopStat() == 2; }, 60);
  // pop is the same dialog object that had kind 5 chosen before, so this shows that neither the
  // choice nor its mark is carried over to a new opening.
  EXPECT_EQ(pop->_selectedBottleNo(), 0);
  EXPECT_FALSE(taps.getClickFlg(pop->button("toCreate")));
  EXPECT_FALSE(pop->icon(5)->getChildByName("_select")->visible());
}

TEST(AlbumDialogs, TheCardAnswersOncePerTapAndRenewsItsPicture) {
  AlbumRun run;
  run.seed(4, {{3, 4, {{2, RuleConstants::FRAME_PLANT_FLOWER, 1}}, 11}});
  run.open();
  showPage(run, 3);
  run.tapSlot(3);
  run.step(2);
  auto card = run.scene()->toEditPop;
  ASSERT_EQ(run.scene()->_popup_flg, FreeBottleScene::POPUP_EDIT_BOTTLE);
  run.stepUntil([&] { return card->getPopStat() == 2; }, 60);
  EXPECT_EQ(cliputil::textIn(*card->bottlePart(), "numberText"), "NO.3");
  EXPECT_EQ(frameAt(*card->bottlePart(), "bottleBack"), 11);
  auto first = card->tweetBitmapdata;
  ASSERT_TRUE(first);
  EXPECT_EQ(run.main()->pro->lastFreeBottleBitmapData, first);
  // Two taps of edit between two polls give one answer; the card stays open.
  card->onEditButton();
  card->onEditButton();
  // (polled by the album in its frame: one push)
  int pushes = 0;
  for (int i = 0; i < 3; ++i) {
    const int r = card->_play_loop_flg();
    if (r > 0) ++pushes;
  }
  EXPECT_EQ(pushes, 1);
  // Edit and View both give a positive answer, so this flag in Pro is what tells the dress-up
  // screen's two uses apart.
  EXPECT_FALSE(run.main()->pro->isViewForFreeBottle);
  EXPECT_EQ(card->getPopStat(), 2);
  card->onViewButton();
  EXPECT_EQ(card->_play_loop_flg(), 1);
  EXPECT_TRUE(run.main()->pro->isViewForFreeBottle);
  // Filled again, it makes a new share picture and leaves it in Pro.
  card->_set_bottle(run.scene()->contentsPage->pictureOf(3), 3);
  EXPECT_NE(card->tweetBitmapdata, first);
  EXPECT_EQ(run.main()->pro->lastFreeBottleBitmapData, card->tweetBitmapdata);
}

// A tap on Edit that reached the card while the dress-up screen was being pushed stayed
// recorded under the waiting album and pushed the dress-up screen again after the return.
TEST(AlbumDialogs, AStaleEditTapDoesNotPushTheDressUpScreenAgain) {
  AlbumRun run;
  run.seed(4, {{1, 2}});
  run.open();
  showPage(run, 3);
  run.tapSlot(1);
  run.step(2);
  auto card = run.scene()->toEditPop;
  run.press(card, "toView");
  run.step();  // the album polls the card and pushes the dress-up screen
  ASSERT_TRUE(run.main()->sceneController->isChanging());
  // A tap on Edit reaches the card (its handler) while the curtain comes down over it.
  card->onEditButton();
  // Makes sure that the late tap really was recorded; without it the rest would pass without
  // trying the case.
  ASSERT_EQ(card->selectedButton, EditBottlePop::CREATE_BUTTON);
  run.app.settle();
  ASSERT_EQ(run.current(), KisekaeScene::SCENE_NAME);
  run.step(30);
  // Back to the album from the view.
  run.tapChild(run.kisekae()->uiGroup()->backButton);
  run.stepUntil([&] {
    return run.current() == FreeBottleScene::SCENE_NAME &&
           !run.main()->sceneController->isChanging();
  });
  // Ten more frames give a leftover tap the chance to be polled and start another push before the
  // checks.
  run.step(10);
  EXPECT_EQ(run.current(), FreeBottleScene::SCENE_NAME);
  EXPECT_FALSE(run.main()->sceneController->isChanging());
  EXPECT_EQ(run.scene()->_popup_flg, FreeBottleScene::POPUP_EDIT_BOTTLE) << "the card is open";
}

// A video counted as watched after its end had closed the dialog set the album's dialog record
// to the reward view of a dialog that was no longer shown, and every later dialog was refused.
TEST(AlbumDialogs, ALateVideoRewardPaysAndLeavesTheAlbumFreeForTheNextDialog) {
  AlbumRun run;
  run.seed(4);
  run.save().ticket_cnt_save(20);
  auto fake = std::make_shared<rt::FakeVideoNetwork>();
  // The order counts: the fake goes in first, then the old VideoRewards instance is dropped and a
  // new one made, so that create() works with the fake network.
  rt::FakeVideoNetwork::install(fake);
  VideoRewards::resetInstance();
  run.main()->videoRewards = VideoRewards::getInstance();
  ASSERT_TRUE(run.main()->videoRewards->create("ios-app-id", "android-app-id"));
  // The report that the video was watched comes after the one that it finished, so the dialog has
  // already closed when the reward arrives.
  fake->afterPlay = {rt::FakeVideoNetwork::started(), rt::FakeVideoNetwork::finished(1),
                     rt::FakeVideoNetwork::viewed(5)};
  run.open();
  auto s = run.scene();
  showPage(run, 4);
  run.tapSlot(1);  // the buy slot
  run.step(3);
  ASSERT_EQ(s->_popup_flg, FreeBottleScene::POPUP_DOUGA_OPEN);
  EXPECT_FALSE(s->toDouga->isNoVideo());
  run.press(s->toDouga, "toPlay");
  run.stepUntil([&] { return s->_popup_flg != FreeBottleScene::POPUP_DOUGA_OPEN; }, 60);
  EXPECT_EQ(s->_popup_flg, FreeBottleScene::POPUP_DOUGA_START);
  run.stepUntil([&] { return s->_popup_flg == FreeBottleScene::POPUP_NONE; }, 60);
  EXPECT_EQ(run.save().ticket_cnt_load(), 20) << "not yet counted as watched";
  run.step(8);
  // The reward is 10 tickets on top of the 20, paid although no dialog is open any more.
  EXPECT_EQ(run.save().ticket_cnt_load(), 30) << "the late report pays";
  EXPECT_EQ(s->_popup_flg, FreeBottleScene::POPUP_NONE);
  EXPECT_FALSE(s->toDouga->visible());
  // The how-to button still opens its dialog.
  run.tapChild(cp::childAt(*s->header, "toHelp"));
  run.step(2);
  EXPECT_EQ(s->_popup_flg, FreeBottleScene::POPUP_ASOBIKATA);
  // The fake is installed through a static call and outlives this run, so it is taken out again
  // before other tests.
  rt::FakeVideoNetwork::uninstall();
}

// --------------------------------------------------------------------------------- bad input

// Stores damaged on disk or holding values the game never writes open as sensible bottles.
TEST(AlbumBadInput, DamagedBottleStoresOpenAsSensibleBottles) {
  AlbumRun run;
  run.seed(4, {{1, 1, {{3, RuleConstants::FRAME_PLANT_FLOWER, 2}}}, {2, 2}, {3, 3}});
  auto m = run.main();
  // Bottle 1: a background far out of range; bottle 2: its slots not a list; bottle 3: items
  // the game does not have; bottle 4: a glass kind beyond the five.
  run.save().free_bottle_skin_load(1);
  (*m->freeBottleSO)[1]->data.set("skinNo", 99);
  run.save().free_bottle_skin_load(2);
  (*m->freeBottleSO)[2]->data.set("terrariumSecchi", "broken");
  // The arguments are bottle, slot, kind of item and item number: slot 4 of bottle 3 gets an item
  // number the game lacks. The line after gives slot 5 an unknown kind of item.
  run.save().free_secchi_ornament_save(3, 4, 2, 999);
  (*m->freeBottleSO)[3]->data.get("terrariumSecchi").at(5).setAt(1, 7);
  m->so->data.get("free_bottle_bottleKind").setAt(4, 9);
  run.open();
  showPage(run, 3);
  auto s = run.scene();
  EXPECT_EQ(frameAt(*run.slot(1), "bottleBack"), 1) << "background 99 reads as 1";
  for (int slot : {1, 2, 3}) {
    EXPECT_EQ(run.slot(slot)->currentFrame(), FreeContentsPage::SLOT_BOTTLE) << slot;
    EXPECT_TRUE(s->contentsPage->pictureOf(slot)) << slot;
  }
  // A bad background or item still leaves a bottle to show, but the glass kind decides whether
  // there is a bottle at all, so an unknown kind makes the slot empty.
  EXPECT_EQ(run.slot(4)->currentFrame(), FreeContentsPage::SLOT_EMPTY) << "kind 9 is no bottle";
  showPage(run, 2);
  EXPECT_TRUE(s->bottleSmallImages[1]);
  // Its card opens too, and the saved flower of bottle 1 is still there.
  showPage(run, 3);
  run.tapSlot(1);
  run.step(2);
  run.stepUntil([&] { return s->toEditPop->getPopStat() == 2; }, 60);
  EXPECT_EQ(frameAt(*s->toEditPop->bottlePart(), "bottleBack"), 1);
  EXPECT_EQ(s->toEditPop->terrarium()->_secchi_mc[3]->myShurui, RuleConstants::FRAME_PLANT_FLOWER);
}

// Each parameter pairs a name, used only in the test's title, with the value to store as the slot
// count, which need not be a number.
class AlbumSlotCounts : public testing::TestWithParam<std::pair<const char*, rt::Value>> {};

TEST_P(AlbumSlotCounts, AStoredCountOutsideFourToAHundredOpensTheBook) {
  AlbumRun run;
  run.seed(4);
  run.main()->so->data.set("free_bottle_count", GetParam().second);
  run.open();
  auto s = run.scene();
  ASSERT_TRUE(s);
  // The limits are the last pages for 4 slots and for 100, so whatever was stored, the book has to
  // behave like one within that range.
  EXPECT_GE(s->max_page_count(), 4);
  EXPECT_LE(s->max_page_count(), 31);
  // Visits the last page and then an index page, since both are filled from the slot count and
  // would suffer from a wrong one.
  showPage(run, s->max_page_count());
  showPage(run, 2);
  EXPECT_EQ(run.current(), FreeBottleScene::SCENE_NAME);
}

// The last argument turns each pair into a test name. GoogleTest wants these names unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Damaged, AlbumSlotCounts,
                         testing::Values(std::pair{"Zero", rt::Value(0)},
                                         std::pair{"Negative", rt::Value(-5)},
                                         std::pair{"Huge", rt::Value(100000)},
                                         std::pair{"Text", rt::Value("x")}),
                         [](const auto& i) { return std::string(i.param.first); });

}  // namespace

namespace {

// Both copies of a bottle's store torn on disk: the album still shows the bottle (its kind is
// kept in the main store) as an empty glass, and the game goes on.
TEST(AlbumBadInput, ABottleWhoseFilesAreTornShowsAsAnEmptyGlass) {
  AlbumRun run;
  run.seed(4, {{1, 3, {{2, RuleConstants::FRAME_PLANT_FLOWER, 1}}, 8}});
  // The bottle's store is closed and the game restarted before the files are overwritten, so that
  // the album has to read them from disk.
  run.save().close_free_secchi(1);
  run.restart();
  const std::filesystem::path dir(run.dir.path());
  for (const auto& f : {dir / "bottle1_prim", dir / "#localstore" / "bottle1_seco.sol"}) {
    // Checked first because ofstream would create a missing file, and the test would then damage
    // nothing the game reads.
    ASSERT_TRUE(std::filesystem::exists(f)) << f;
    std::ofstream(f, std::ios::binary | std::ios::trunc) << "not a store at all";
  }
  run.open();
  showPage(run, 3);
  EXPECT_EQ(run.slot(1)->currentFrame(), FreeContentsPage::SLOT_BOTTLE);
  EXPECT_TRUE(run.scene()->contentsPage->pictureOf(1));
  // The bottle was seeded with background 8, which was lost with its own store, so the default 1
  // is shown.
  EXPECT_EQ(frameAt(*run.slot(1), "bottleBack"), 1);
  EXPECT_EQ(run.save().free_bottle_bottleKind_load(1), 3) << "the bottle is not lost";
  run.step(40);
  EXPECT_EQ(run.current(), FreeBottleScene::SCENE_NAME);
}

}  // namespace
