/*
 * Runs the free-bottle album on top of the shared book scene. Taps on a page and results of
 * dialogs only leave a code in _click_flg; openRequested turns that code into an open dialog, and
 * _popup_loop follows the dialog recorded in _popup_flg. Slot count, glass kinds and backgrounds
 * are read from the save data whenever they are needed, so code that changes them has to redraw
 * the page and, for the count, renew the page limit. Thumbnails and page pictures are drawn
 * through hidden or shown clips into bitmaps, which the index pages, the card and the page turning
 * then use.
 */
#include "freebottle/FreeBottleScene.h"

#include <algorithm>

#include "catalog/IFCatalogPage.h"
#include "frame/Main.h"
#include "frame/MainConstants.h"
#include "frame/MyClickManager.h"
#include "frame/SceneController.h"
#include "frame/SoundMaster.h"
#include "freebottle/CreateBottlePop.h"
#include "freebottle/EditBottlePop.h"
#include "freebottle/FreeBottleIndexPage.h"
#include "freebottle/FreeBottlePageMap.h"
#include "freebottle/FreeContentsPage.h"
#include "freebottle/FreeIndexPage.h"
#include "growing/AsobiPop.h"
#include "growing/ClipUtil.h"
#include "growing/DougaFlow.h"
#include "growing/DougaPop.h"
#include "growing/Footer.h"
#include "growing/Header.h"
#include "growing/HouchiPop.h"
#include "growing/OptionPop.h"
#include "growing/TerrariumALL.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Log.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/display/Symbol.h"
#include "state/CatalogStatus.h"
#include "state/MyFileObject.h"
#include "state/Pro.h"
#include "state/RuleConstants.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

// Names the clips and frames the scene counts on in the art, such as the disabled look on frame 3
// of the tabs and the 15 thumbnail backgrounds. A clip renamed in the art or in the lookups below
// has to be renamed here too.
RT_SYMBOL_NEEDS(FreeBottleScene, {.symbol = "FreeBottleScene"},
                {.symbol = "FreeBottleScene", .child = "book_position"},
                {.symbol = "FreeBottleScene", .child = "book_back"},
                {.symbol = "FreeBottleScene", .child = "startAnimationMC"},
                {.symbol = "FreeStartAnimation", .stop = 15},
                {.symbol = "FreeBottleScene", .child = "pageSkipAnime"},
                {.symbol = "FreePageSkipAnime", .child = "firstPage", .frame = 2},
                {.symbol = "FreePageSkipAnime", .frame = 18},
                {.symbol = "FreePageSkipAnime", .stop = 18},
                {.symbol = "FreeBottleScene", .child = "right_arrow"},
                {.symbol = "FreeBottleScene", .child = "left_arrow"},
                {.symbol = "FreeBottleScene", .child = "page_count_mc.count_text"},
                {.symbol = "FreeBottleScene", .child = "jump_button1.dummy"},
                {.symbol = "FreeBottleScene", .child = "jump_button2.dummy"},
                {.symbol = "FreeBottleScene", .child = "jump_button3.dummy"},
                {.symbol = "FreeBottleScene", .child = "jump_button4.dummy"},
                {.symbol = "FreeBottleScene", .child = "jump_button5.dummy"},
                {.symbol = "FreeBottleScene", .child = "jump_button6.dummy"},
                {.symbol = "FreeTab1", .frame = 3}, {.symbol = "FreeTab6", .frame = 3},
                {.symbol = "FreeBottleScene", .child = "tap_invalid"},
                {.symbol = "FreeBottleScene", .child = "smallBottles.pictureOrigin._terrarium"},
                {.symbol = "FreeBottleScene", .child = "smallBottles.bottleBack"},
                {.symbol = "FreeThumbBackground", .frames = 15}, {.symbol = "PageImageFront"});

namespace cp = cliputil;
namespace fp = freebottlepages;

// The video dialog's records are the flow's.
static_assert(FreeBottleScene::POPUP_DOUGA_OPEN == DougaFlow::RECORD_OPEN &&
              FreeBottleScene::POPUP_DOUGA_START == DougaFlow::RECORD_PLAYING &&
              FreeBottleScene::POPUP_DOUGA_END == DougaFlow::RECORD_REWARD);

FreeBottleScene::FreeBottleScene() : BookScene(SCENE_NAME) {}

// Defined here, where DougaFlow is a complete type, because the unique_ptr member has to delete it
// and the header only declares it.
FreeBottleScene::~FreeBottleScene() = default;

// Without save data the count is 0, which the clamp lifts to 4, so the page arithmetic still gets
// a valid album of four pages.
int FreeBottleScene::slotCount() const {
  auto m = main();
  return fp::clampCount(m && m->saveData ? m->saveData->free_bottle_count_load() : 0);
}

void FreeBottleScene::onConstruct() {
  findBookParts();
  _houchi_keisan();
  smallBottles_ = cp::clipAt(*this, "smallBottles");
  if (smallBottles_) {
    smallBottles_->setVisible(false);
    cp::takeNoTaps(smallBottles_);
  }
  // One entry more than there are bottles, so that a bottle's number is its index; entry 0 stays
  // null.
  bottleSmallImages.assign(fp::BOTTLE_COUNT + 1, nullptr);

  freeIndexPage = part<FreeIndexPage>("freeIndexPage");
  freeBottleIndexPage = part<FreeBottleIndexPage>("freeBottleIndexPage");
  contentsPage = part<FreeContentsPage>("contentsPage");
  placePages({freeIndexPage, freeBottleIndexPage, contentsPage});
  // Element i is the page that section button i leads to: button 2 turns to page 8.
  freeIndexPage->_set_index_list({fp::INDEX_PAGES.begin(), fp::INDEX_PAGES.end()});
  current_page = freeIndexPage;

  placeBars(tapInvalid_);

  // The video dialog takes its bottle form: the screen number is the album's.
  toDouga = part<DougaPop>("toDouga");
  toAsobikata = part<AsobiPop>("toAsobikata");
  toOption = part<OptionPop>("toOption");
  toHouchi = part<HouchiPop>("toHouchi");
  toCreateBottle = part<CreateBottlePop>("toCreateBottle");
  toEditPop = part<EditBottlePop>("toEditPop");
  for (const auto& d : std::initializer_list<std::shared_ptr<rt::DisplayObject>>{
           toDouga, toAsobikata, toOption, toHouchi, toCreateBottle, toEditPop})
    addChild(d);
  douga_ = std::make_unique<DougaFlow>(toDouga);
  // The flow keeps this callback, so it holds the header weakly: it does not prolong the header's
  // life and does nothing once the header is gone.
  std::weak_ptr<Header> bar = header;
  douga_->onTicketsChanged = [bar] {
    if (auto h = bar.lock()) h->_update_ticket_cnt();
  };

  // Covers, riffle backing and the appended pair: five pictures of the paper.
  auto paper = rt::symbols().bitmapData("PageImageFront");
  BookPaging::Papers papers{paper, paper, paper, paper, paper, paper, SHADING};
  // The page limit is that of the slot count at construction; updateMaxPageCount renews it after a
  // slot is bought.
  buildPaging(fp::bookMap(slotCount()), std::move(papers));
}

void FreeBottleScene::_houchi_keisan() {
  catchUpTimeAway();
}

// ---- lifecycle ----

void FreeBottleScene::_start() {
  auto m = main();
  if (!m) return;
  playMainBGM();
  header->_set(asks(POPUP_DOUGA_OPEN, false), asks(POPUP_ASOBIKATA, true),
               asks(POPUP_OPTION, true));
  // The book starts on the contents page, hence section 0 for the tabs. The book's own frame rate
  // lasts for the cover animation, until stepCover restores the default.
  openBook(*freeIndexPage);
  setJumpButtons(*paging_, 0);
  startCover();
  setFrameRate(MainConstants::BOOK_FPS);
}

void FreeBottleScene::_remove() {
  // Makes play_loop return at once, should a frame event still arrive after the removal.
  removed_ = true;
  // A video reward that comes after this is paid into the store without the album.
  douga_.reset();
  leaveBook({freeIndexPage.get(), freeBottleIndexPage.get(), contentsPage.get()});
}

void FreeBottleScene::_taiki() {
  SceneBase::_taiki();
  if (toEditPop) toEditPop->forgetPress();
}

void FreeBottleScene::_fukki() {
  hookFrame();
  // A press that reached the card while the dress-up screen was pushed is not a new request.
  if (toEditPop) toEditPop->forgetPress();
  // The page is refilled before the card, because _selectedBottlePicture gives the picture of the
  // latest fill. With no dialog open the card of the selected bottle is requested instead; any
  // other open dialog is left as it is.
  if (fp::isBottlePage(page_count())) {
    updateContentsPage();
    if (_popup_flg == POPUP_EDIT_BOTTLE)
      toEditPop->_set_bottle(contentsPage->_selectedBottlePicture(), selectedBottle());
    else if (_popup_flg == POPUP_NONE)
      _click_flg = POPUP_EDIT_BOTTLE;
  }
  startFooterBanner();
}

// ---- the frame step ----

void FreeBottleScene::play_loop(rt::Event&) {
  if (removed_ || !header) return;
  stepCover();
  paging_->flipStep();
  stepClockAndHeader();
  stepPageAction();
  // Comes last, so that a request made in the steps above is taken up in this same frame.
  if (_click_flg != 0) _summon_popup();
}

void FreeBottleScene::stepCover() {
  if (coverOpened()) setFrameRate(MainConstants::DEFAULT_FPS);
}

// Page turns go to the paging at once, while the dialog actions only note a request. Unknown codes
// are ignored.
void FreeBottleScene::actOnPage(int action) {
  switch (action) {
    case CatalogStatus::SLIDE_PAGE:
    case CatalogStatus::JUMP_PAGE:
      paging_->act(action);
      break;
    case CatalogStatus::CREATE:
      _click_flg = POPUP_CREATE_BOTTLE;
      break;
    case CatalogStatus::EDIT:
      _click_flg = POPUP_EDIT_BOTTLE;
      break;
    case CatalogStatus::EXTEND:
      _click_flg = POPUP_EXTEND_SPACE;
      break;
    default:
      break;
  }
}

// Gives 0 when the book is not on a bottle page. Slot 2 of page 9, in section 2, is bottle (9 - 2
// - 2) * 4 + 2 = 22.
int FreeBottleScene::selectedBottle() const {
  return contentsPage ? fp::bottleOf(page_count(), contentsPage->_selectedBottleNo()) : 0;
}

void FreeBottleScene::openCard() {
  toEditPop->_set(closeFunction());
  toEditPop->_set_bottle(contentsPage->_selectedBottlePicture(), selectedBottle());
  raise(toEditPop);
}

// Returns true only when a dialog has been opened for the code.
bool FreeBottleScene::openRequested(int code) {
  switch (code) {
    case POPUP_DOUGA_OPEN:
      if (!douga_) return false;
      douga_->open(closeFunction());
      return true;
    case POPUP_CREATE_BOTTLE:
      openDialog(toCreateBottle);
      return true;
    case POPUP_EXTEND_SPACE:
      // The video dialog opens on the next frame.
      _click_flg = POPUP_DOUGA_OPEN;
      return false;
    case POPUP_EDIT_BOTTLE:
      // Without a bottle page there is no bottle to show, so the request opens nothing.
      if (selectedBottle() == 0) return false;
      openCard();
      return true;
    default:
      return openBarDialog(code);
  }
}

void FreeBottleScene::_popup_loop() {
  if (stepBarDialog()) return;
  auto m = main();
  switch (_popup_flg) {
    case POPUP_DOUGA_OPEN:
    case POPUP_DOUGA_START:
    case POPUP_DOUGA_END: {
      if (!douga_) break;
      const int r = douga_->step();
      // The slot count may have grown: the refill shows the buy slot as owned, and the page limit
      // follows.
      if (r == DougaPop::FLG_CLOSE_USE) {
        updateContentsPage();
        updateMaxPageCount();
      }
      // The record follows the flow while its dialog is up; a reward after the dialog has
      // closed leaves it alone (the close callback has cleared it).
      if (douga_->isOpen()) _popup_flg = douga_->record();
      break;
    }
    case POPUP_CREATE_BOTTLE: {
      if (toCreateBottle->_play_loop_flg() != 1) break;
      const int kind = toCreateBottle->_selectedBottleNo();
      const int bottle = selectedBottle();
      // Both numbers are checked before the save, so that neither a missing choice nor a slot off
      // the page is written to the store.
      if (kind < 1 || kind > RuleConstants::TERRARIUM_LENGTH || bottle == 0) {
        rt::logError(SCENE_NAME, "no bottle created: kind " + std::to_string(kind) + " for slot " +
                                     std::to_string(bottle));
        break;
      }
      // The kind has to be stored before the refill below, which reads it to draw the new bottle;
      // the card requested here then opens with that picture.
      if (m && m->saveData) m->saveData->free_bottle_bottleKind_save(bottle, kind);
      _click_flg = POPUP_EDIT_BOTTLE;
      updateContentsPage();
      break;
    }
    case POPUP_EDIT_BOTTLE:
      if (toEditPop->_play_loop_flg() > 0 && m) {
        // The bottle number has to be in Pro before the dress-up screen is added. The card has
        // already set the mode, so edit and view share this path.
        if (m->pro) m->pro->selectFreeBottleNo = selectedBottle();
        if (m->sceneController) m->sceneController->addScene(SceneNames::KISEKAE, false);
      }
      break;
    default:
      break;
  }
}

// ---- pages ----

void FreeBottleScene::updateMaxPageCount() {
  // The tabs are renewed with the limit because a new page can open a section. Going from 19 to 20
  // slots moves the last page from 7 to 9 and the enabled tabs from 2 to 3.
  paging_->setMaxPage(fp::maxPageCount(slotCount()));
  setJumpButtons(*paging_, paging_->section());
}

void FreeBottleScene::updateContentsPage() {
  const int page = page_count();
  // Contents and index pages are left alone; showPage fills them anew when they are next shown.
  if (!fp::isBottlePage(page)) return;
  contentsPage->_pause();
  // The paging gets the fresh snapshot too, or it would go on holding the picture taken before the
  // change.
  paging_->lastPageFront = contentsPage->_set_with_page(fp::sectionOf(page), page, bookPosition_);
  current_page = contentsPage;
}

std::shared_ptr<rt::BitmapData> FreeBottleScene::getSmallBottleBitmapData(int bottle) {
  if (bottle < 1 || bottle > fp::BOTTLE_COUNT) return nullptr;
  auto& slot = bottleSmallImages[static_cast<size_t>(bottle)];
  // Cleared first, so that each early return below leaves no outdated thumbnail behind.
  slot = nullptr;
  auto m = main();
  if (!smallBottles_ || !m || !m->saveData) return nullptr;
  const int kind = m->saveData->free_bottle_bottleKind_load(bottle);
  if (fp::slotState(bottle, slotCount(), kind) != fp::SlotState::Bottle) return nullptr;
  auto origin = cp::childAt(*smallBottles_, "pictureOrigin");
  auto back = cp::clipAt(*smallBottles_, "bottleBack");
  auto display = std::dynamic_pointer_cast<TerrariumALL>(
      cp::childAt(*smallBottles_, "pictureOrigin._terrarium"));
  if (!origin || !back || !display) return nullptr;
  // The shared clip is shown just for the drawing and hidden again afterwards; it serves one
  // bottle at a time.
  smallBottles_->setVisible(true);
  origin->setVisible(true);
  back->setVisible(true);
  display->_terrarium_reload_for_free(bottle);
  back->gotoAndStop(m->saveData->free_bottle_skin_load(bottle));
  // Cuts a size to whole pixels within what a bitmap can have: 0.4 becomes 1, and anything above
  // kMaxSide becomes kMaxSide.
  const auto side = [](double v) {
    return std::clamp(static_cast<int>(v), 1, rt::BitmapData::kMaxSide);
  };
  auto pic = std::make_shared<rt::BitmapData>(side(back->width()), side(back->height()), true, 0);
  pic->draw(*smallBottles_);
  smallBottles_->setVisible(false);
  slot = pic;
  return pic;
}

// ---- the paging host ----

std::shared_ptr<rt::BitmapData> FreeBottleScene::showPage(int page, int section) {
  std::shared_ptr<rt::BitmapData> snapshot;
  if (page == 1) {
    current_page = freeIndexPage;
    snapshot = freeIndexPage->_set_with_page(0, 1, bookPosition_);
  } else if (fp::isIndexPage(page)) {
    // For section 2 this is 20, so bottles 21 to 40 are drawn. They are redrawn on every visit,
    // before the page takes the list, so that changes made since the last visit show.
    const int before = fp::SECTION_BOTTLE_COUNT * (section - 1);
    for (int i = 1; i <= fp::SECTION_BOTTLE_COUNT; ++i) getSmallBottleBitmapData(before + i);
    freeBottleIndexPage->_set_index_list(fp::bottlesIndex(section), bottleSmallImages);
    current_page = freeBottleIndexPage;
    snapshot = freeBottleIndexPage->_set_with_page(section, page, bookPosition_);
  } else {
    current_page = contentsPage;
    snapshot = contentsPage->_set_with_page(section, page, bookPosition_);
  }
  return snapshot;
}

// Sets look and tap state together, so a greyed tab takes no taps. With 45 slots the last page is
// 16 and four tabs are enabled: in section 2, tab 3 is on frame 2, tabs 1, 2 and 4 on frame 1, and
// tabs 5 and 6 on frame 3.
void FreeBottleScene::setJumpButtons(BookPaging& paging, int section) {
  auto m = main();
  const auto looks = fp::jumpButtons(section, slotCount());
  for (int k = 1; k <= BookPaging::TAB_COUNT; ++k) {
    const auto& tab = paging.jumpButton(k);
    if (!tab) continue;
    const auto& look = looks[static_cast<size_t>(k)];
    tab->gotoAndStop(look.frame);
    if (m && m->myClickManager) m->myClickManager->setClickFlg(tab, look.enabled);
  }
}
