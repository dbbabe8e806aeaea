/*
 * Runs the catalog book: builds its pages and dialogs once, then drives covers, page turns, taps
 * and dialogs from one frame step. A dialog is asked for through _click_flg and opened at the end
 * of the frame step; _popup_flg then records it and decides which dialog _popup_loop steps. The
 * paging calls back through showPage, which picks the page object by the order's entry in
 * contentsStatusList and returns the picture for the turn. Entering with a completed order takes
 * another path: the clear animation, a fade and the reward dialog run before normal paging
 * resumes. The order states are a copy of the stored progress, so code that changes the store must
 * rebuild or update them.
 */
#include "catalog/CatalogScene.h"

#include <algorithm>

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "catalog/BookPageMap.h"
#include "catalog/BottleIndexPage.h"
#include "catalog/CatalogOrderStates.h"
#include "catalog/CatalogPageParts.h"
#include "catalog/ContentsClearAnime.h"
#include "catalog/ContentsClearPage.h"
#include "catalog/ContentsPage.h"
#include "catalog/IndexPage.h"
#include "catalog/NoContentsPage.h"
#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "growing/HouchiPop.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Log.h"
#include "platform/display/Stage.h"
#include "platform/display/Symbol.h"
#include "state/CatalogStatus.h"
#include "state/MyFileObject.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

// The art this scene relies on: children looked up by name, frames jumped to and stops waited for.
// The two stops of CatalogFadeInOut matter to stepFade, which treats the halt at 12 as the middle
// of the fade and the halt on the last frame as its end. A name or frame changed in the code below
// has to change here too.
RT_SYMBOL_NEEDS(
    CatalogScene, {.symbol = "CatalogScene"}, {.symbol = "CatalogScene", .child = "book_position"},
    {.symbol = "CatalogScene", .child = "book_back"},
    {.symbol = "CatalogScene", .child = "startAnimationMC"},
    {.symbol = "CatalogStartAnimation", .stop = 15},
    {.symbol = "CatalogScene", .child = "pageSkipAnime"},
    {.symbol = "CatalogPageSkipAnime", .child = "firstPage", .frame = 2},
    {.symbol = "CatalogPageSkipAnime", .frame = 18}, {.symbol = "CatalogPageSkipAnime", .stop = 18},
    {.symbol = "CatalogScene", .child = "right_arrow"},
    {.symbol = "CatalogScene", .child = "left_arrow"},
    {.symbol = "CatalogScene", .child = "page_count_mc.count_text"},
    {.symbol = "CatalogScene", .child = "jumpButtonLine"},
    {.symbol = "CatalogScene", .child = "jump_button1.dummy"},
    {.symbol = "CatalogScene", .child = "jump_button2.dummy"},
    {.symbol = "CatalogScene", .child = "jump_button3.dummy"},
    {.symbol = "CatalogScene", .child = "jump_button4.dummy"},
    {.symbol = "CatalogScene", .child = "jump_button5.dummy"},
    {.symbol = "CatalogScene", .child = "jump_button6.dummy"},
    {.symbol = "CatalogTab1", .frame = 2}, {.symbol = "CatalogScene", .child = "selectedBottle"},
    {.symbol = "CatalogBookmark", .frame = 2}, {.symbol = "CatalogScene", .child = "tap_invalid"},
    {.symbol = "CatalogScene", .child = "discardAlert"},
    {.symbol = "CatalogDiscardAlert", .frame = 51},
    {.symbol = "CatalogScene", .child = "fadeInOut"}, {.symbol = "CatalogFadeInOut", .stop = 12},
    {.symbol = "CatalogFadeInOut", .stop = 24},
    {.symbol = "CatalogScene", .child = "bottles.pictureOrigin"},
    {.symbol = "CatalogScene", .child = "bottles.bottleBack"},
    {.symbol = "CatalogScene", .child = "bigBottles.pictureOrigin"}, {.symbol = "PageImageFront"},
    {.symbol = "PageImageBack"});

namespace {

std::shared_ptr<rt::BitmapData> library(const char* name) {
  return rt::symbols().bitmapData(name);
}

}  // namespace

CatalogScene::CatalogScene() : BookScene(SCENE_NAME) {}

CatalogScene::~CatalogScene() = default;

// Builds the whole child tree. Order counts: the pages go in before the clear animation and the
// bars, and the dialogs are added last so that they lie above the book. The states must exist
// before the paging can ask for a page.
void CatalogScene::onConstruct() {
  findBookParts();
  bookmark_ = getChildByName("selectedBottle");
  discardAlert_ = cliputil::childAs<rt::MovieClip>(*this, "discardAlert");
  fadeInOut_ = cliputil::childAs<rt::MovieClip>(*this, "fadeInOut");
  bottles_ = cliputil::childAs<rt::MovieClip>(*this, "bottles");
  bigBottles_ = cliputil::childAs<rt::MovieClip>(*this, "bigBottles");

  // bottles_ and bigBottles_ serve as drawing sources for pictures, so they stay hidden and take
  // no taps.
  if (bottles_) {
    bottles_->setVisible(false);
    cliputil::takeNoTaps(bottles_);
  }
  if (bigBottles_) {
    bigBottles_->setVisible(false);
    cliputil::takeNoTaps(bigBottles_);
  }
  catalogpage::OrderPictures::prepare(bottles_);
  if (auto mark = std::dynamic_pointer_cast<rt::MovieClip>(bookmark_)) {
    mark->gotoAndStop(2);
    mark->setMouseChildren(false);
  }

  indexPage = part<IndexPage>();
  bottleIndexPage = part<BottleIndexPage>();
  contentsPage = part<ContentsPage>();
  contentsClearPage = part<ContentsClearPage>();
  noContentsPage = part<NoContentsPage>();
  placePages({indexPage, bottleIndexPage, contentsPage, contentsClearPage, noContentsPage});
  // Both order pages draw through the same clip, so it must be handed over before either page is
  // first filled.
  contentsPage->bottles = bottles_;
  contentsClearPage->bottles = bottles_;

  clearAnime = part<ContentsClearAnime>();
  // Inserting at the index of bottles_ puts the animation right below that clip; max keeps the
  // index valid if the look-up yields a negative one. stepCover raises the animation when it
  // starts.
  addChildAt(clearAnime, std::max(0, getChildIndex(bottles_)));
  placeBars(discardAlert_);

  growPop = part<GrowPop>("growPop");
  growPop->setBigBottles(bigBottles_);
  discardPop = part<DiscardPop>("discardPop");
  rewardPop = part<RewardPop>("rewardPop");
  toAsobikata = part<AsobiPop>("toAsobikata");
  toOption = part<OptionPop>("toOption");
  toHouchi = part<HouchiPop>("toHouchi");
  useCatalogPop = part<UseCatalogPop>("useCatalogPop");
  summaryPop = part<ManualPSummaryPop>("summaryPop");
  milestonePop = part<MilestonePop>("milestonePop");
  plant_pop = part<ZukanPlantPop>("plant_pop");
  obj_pop = part<ZukanObjPop>("obj_pop");
  for (const auto& d : std::initializer_list<std::shared_ptr<rt::DisplayObject>>{
           growPop, discardPop, rewardPop, toAsobikata, toOption, toHouchi, useCatalogPop,
           summaryPop, milestonePop, plant_pop, obj_pop})
    addChild(d);

  _houchi_keisan();
  contentsStatusList = createOrderStatusList();
  // The book starts on the contents page, and startCompletion pauses current_page without a null
  // check, so it has to be set here. The contents list is fixed and is given once, unlike the
  // lists showPage hands over on later fills.
  current_page = indexPage;
  indexPage->_set_index_list(
      {catalogpages::CONTENTS_INDEX.begin(), catalogpages::CONTENTS_INDEX.end()});

  if (tapInvalid_) tapInvalid_->setVisible(false);
  if (discardAlert_) {
    discardAlert_->setVisible(false);
    cliputil::takeNoTaps(discardAlert_);
  }
  if (fadeInOut_) {
    fadeInOut_->setVisible(false);
    fadeInOut_->setMouseChildren(false);
  }

  // The page-turn view and the riffle move pictures of one paper back; the pair's front is paper.
  auto back = library("PageImageBack");
  BookPaging::Papers papers{
      back, back, library("PageImageFront"), back, back, library("PageImageFront"), SHADING};
  buildPaging(catalogpages::map(), std::move(papers));
}

// Reads the progress lists once and lets the builder look up [series][place] in that copy. Without
// Main or save data, the 51 entries are ORDER_NOT_SELECTED, so order pages show noContentsPage.
std::vector<int> CatalogScene::createOrderStatusList() {
  auto m = main_.lock();
  if (!m || !m->saveData) return std::vector<int>(51, CatalogStatus::ORDER_NOT_SELECTED);
  rt::Value lists = m->saveData->collection_bottle_list_load();
  auto progress = [&lists](int s, int o) {
    return lists.at(static_cast<size_t>(s)).at(static_cast<size_t>(o)).asInt();
  };
  // selectedBottleNo goes in by reference and changes only when the stored growing order shows as
  // growing. A rebuild therefore does not reset it to 0; updateOrderStatusList does that.
  return orderstates::build(progress, m->saveData->order_no_load(), selectedBottleNo);
}

// Changes one entry and keeps selectedBottleNo in step with it. If order 7 is growing and gets
// ORDER_CLEARED, selectedBottleNo drops from 7 to 0 before the entry is written; ORDER_SELECTED
// for order 8 sets it to 8.
void CatalogScene::updateOrderStatusList(int orderNo, int state) {
  // An empty list is built from the store instead, and the passed state is not applied on top.
  if (contentsStatusList.empty()) {
    contentsStatusList = createOrderStatusList();
    return;
  }
  // With 51 entries, orders 1 to 50 pass; 0 is the unused element and 51 is past the end.
  if (orderNo < 1 || static_cast<size_t>(orderNo) >= contentsStatusList.size()) return;
  if (orderNo == selectedBottleNo &&
      contentsStatusList[static_cast<size_t>(orderNo)] == CatalogStatus::ORDER_SELECTED)
    selectedBottleNo = 0;
  if (state == CatalogStatus::ORDER_SELECTED) selectedBottleNo = orderNo;
  contentsStatusList[static_cast<size_t>(orderNo)] = state;
}

// Runs at construction and again from _active. A true answer raises _houchi_get_flg; the flag is
// cleared in stepSummoning.
void CatalogScene::_houchi_keisan() {
  auto m = main_.lock();
  if (!m || !m->statusManager) return;
  if (m->statusManager->_houchi_get_money()) _houchi_get_flg = 1;
  m->statusManager->_time_reset();
}

// ---- lifecycle ----

void CatalogScene::_start() {
  // Everything below hangs on Main, so without it the book is not opened at all.
  auto m = main_.lock();
  if (!m) return;
  playMainBGM();
  // The bookmark's listener holds the scene weakly, so the click manager does not keep a closed
  // scene alive and a late tap finds nothing to call.
  std::weak_ptr<CatalogScene> self = std::static_pointer_cast<CatalogScene>(shared_from_this());
  // The header's first handler is empty, so that button does nothing on this screen.
  header->_set([](rt::MouseEvent&) {}, asks(POPUP_ASOBIKATA, true), asks(POPUP_OPTION, true));
  openBook(*indexPage);
  if (m->myClickManager && bookmark_)
    m->myClickManager->addEventListener(bookmark_, [self](rt::MouseEvent& e) {
      if (auto s = self.lock()) s->_MEvent_toBookmark(e);
    });
  // One source decides the bookmark: the order the scene knows as growing.
  if (bookmark_ && selectedBottleNo == 0) bookmark_->setVisible(false);
  startCover();
  if (m->pro) {
    // The flag is taken over and cleared in Pro, so one completion is celebrated on one entry to
    // the book.
    isComp = m->pro->isComplete;
    m->pro->isComplete = false;
  }
  // Must follow openBook: the completion pauses the page opened there and replaces the snapshot
  // the paging started on.
  if (isComp) startCompletion();
  // The cover runs at the book's frame rate. stepCover restores the default when it has opened, or
  // stepFade does so at the end of a completion.
  setFrameRate(MainConstants::BOOK_FPS);
}

// Puts the book straight on the completed order's page, without a turn, and hides what the clear
// animation will reveal. Order 11, the first of series 2, gives s = 2 and page 14.
void CatalogScene::startCompletion() {
  auto m = main_.lock();
  const int n = m && m->saveData ? m->saveData->order_no_load() : 0;
  // Completion is entered with the completed order still stored as growing; without one there
  // is nothing to celebrate and the book opens as from the footer.
  if (n < 1 || n > catalogpages::ORDER_COUNT) {
    rt::logError(SCENE_NAME, "completion entry without a growing order (" + std::to_string(n) +
                                 "); opening the contents page");
    isComp = false;
    return;
  }
  current_page->_pause();
  const int s = Pro::orderSeries(n);
  paging_->page_count = catalogpages::pageOfOrder(n);
  contentsClearPage->_set_index_list(catalogpages::bottlesIndex(s), contentsStatusList);
  // Replaces the contents page's snapshot, so that the next turn starts from the picture of the
  // page now shown.
  paging_->lastPageFront = contentsClearPage->_set_with_page(s, paging_->page_count, bookPosition_);
  current_page = contentsClearPage;
  contentsClearPage->setVisibleForContent(false);
  if (contentsClearPage->stampAnime) contentsClearPage->stampAnime->setVisible(false);
  clearAnime->setVisible(true);
  clearAnime->_set(s, n + 1);
  updatePageNoAndJumpButton();
  visibleUnNeedUI(false);
  // Besides marking the order cleared, this resets selectedBottleNo if the order was listed as
  // growing, which keeps the bookmark from pointing at it.
  updateOrderStatusList(n, CatalogStatus::ORDER_CLEARED);
  if (bookmark_) bookmark_->setVisible(false);
}

void CatalogScene::_remove() {
  leaveBook({indexPage.get(), contentsPage.get(), contentsClearPage.get(), noContentsPage.get()});
}

void CatalogScene::_active() {
  _houchi_keisan();
}

// ---- the frame step ----

void CatalogScene::play_loop(rt::Event&) {
  // The order of the steps is the rule here. A completion or fade that claims the frame holds back
  // turns, header, taps and dialogs. Summoning comes last, so a dialog requested by a page action
  // or by a closing dialog can open in the same frame, and gets its first step in a later one.
  if (removed_ || !header) return;
  if (stepDiscardAndGrow()) return;
  stepCover();
  if (stepCompletion()) return;
  if (stepFade()) return;
  paging_->flipStep();
  stepClockAndHeader();
  stepPageAction();
  stepSummoning();
}

bool CatalogScene::stepDiscardAndGrow() {
  // Waits until the discard notice has played past DISCARD_WAIT_FRAME, so the player sees it
  // before the screen changes.
  if (!isDiscardAndGrow || !discardAlert_ || discardAlert_->currentFrame() <= DISCARD_WAIT_FRAME)
    return false;
  // Starting the order changes screens at once, which tears this scene down: nothing more of
  // this frame may run on it.
  isDiscardAndGrow = false;
  growPop->startLastSelectedBottle();
  return true;
}

void CatalogScene::stepCover() {
  // coverOpened is true on a single frame, so the clear animation below is started once.
  if (!coverOpened()) return;
  if (!isComp) {
    setFrameRate(MainConstants::DEFAULT_FPS);
    return;
  }
  if (contentsClearPage->stampAnime) contentsClearPage->stampAnime->setVisible(false);
  clearAnime->startClearAnime();
  raise(clearAnime);
  if (tapInvalid_) {
    tapInvalid_->setVisible(true);
    // Moved up to the animation's index, the blocker lands right above it and catches taps while
    // the animation plays.
    setChildIndex(tapInvalid_, getChildIndex(clearAnime));
  }
  if (auto m = main_.lock(); m && m->pro) m->pro->isComplete = false;
}

// Turns the clear animation's result into scene changes. Zero or less leaves the frame to the
// other steps; a positive result claims it. 2 reveals the page's content, and 3 ends the
// animation, shows the stamp and starts the fade, which is first stepped on the next frame.
bool CatalogScene::stepCompletion() {
  if (!isComp) return false;
  const int r = clearAnime->_play_loop();
  if (r <= 0) return false;
  if (r == 2) contentsClearPage->setVisibleForContent(true);
  if (r == 3) {
    if (contentsClearPage->stampAnime) contentsClearPage->stampAnime->setVisible(true);
    isComp = false;
    if (tapInvalid_) tapInvalid_->setVisible(false);
    isFade = true;
    if (fadeInOut_) {
      fadeInOut_->setVisible(true);
      raise(fadeInOut_);
      fadeInOut_->gotoAndPlay(2);
    }
  }
  return true;
}

// Handles the two halts of the fade clip. While it plays, the frame is claimed and nothing else
// happens. Halted before its last frame, it is at the middle: the bars and tabs come back behind
// it and it plays on. Halted on the last frame, it requests the reward dialog and restores the
// default frame rate.
bool CatalogScene::stepFade() {
  if (!isFade) return false;
  if (fadeInOut_ && fadeInOut_->isPlaying()) return true;
  // A missing clip counts as a finished fade, so the reward is still requested.
  if (!fadeInOut_ || fadeInOut_->currentFrame() == fadeInOut_->totalFrames()) {
    _click_flg = POPUP_REWARD;
    if (fadeInOut_) fadeInOut_->setVisible(false);
    isFade = false;
    setFrameRate(MainConstants::DEFAULT_FPS);
  } else {
    fadeInOut_->play();
    visibleUnNeedUI(true);
    header->finishBarAnimation();
  }
  // The frame the fade ends is still the fade's: a page change tapped during its second half
  // waits for the next frame, after the reward dialog has been requested.
  return true;
}

void CatalogScene::stepSummoning() {
  if (_click_flg != 0) {
    _summon_popup();
  } else if (_houchi_get_flg == 1 && _popup_flg == POPUP_NONE) {
    // The idle reward is never due in this game (the catch-up never reports one).
    _houchi_get_flg = 0;
  }
}

void CatalogScene::actOnPage(int action) {
  // A dialog already requested for this frame keeps its turn: the reward dialog requested as
  // the completion's fade ends must open even if the page was tapped meanwhile.
  auto request = [this](int code) {
    if (_click_flg == 0) _click_flg = code;
  };
  switch (action) {
    case CatalogStatus::SLIDE_PAGE:
    case CatalogStatus::JUMP_PAGE:
      paging_->act(action);
      break;
    case CatalogStatus::SELECT_ORDER:
      request(POPUP_GROW);
      break;
    case CatalogStatus::DISCARD:
      request(POPUP_DISCARD);
      break;
    case CatalogStatus::DISCARD_AND_NEW:
      request(POPUP_DISCARD_AND_NEW);
      break;
    case CatalogStatus::SELECTED_REWARD:
      request(POPUP_PLANT_DETAIL);
      break;
    default:
      break;
  }
}

// The order number on the shown order page. Before an order's page lie the contents page and one
// index page per series so far, that is section + 1 pages: page 14 in section 2 gives 14 - 2 - 1 =
// 11, and page 56 in section 5 gives 50. On page 1 or an index page the result names no order of
// that page.
int CatalogScene::shownOrder() const {
  return paging_->page_count - paging_->section() - 1;
}

bool CatalogScene::openRequested(int code) {
  switch (code) {
    case POPUP_DISCARD:
      openDialog(discardPop);
      discardPop->setWithGrow(false);
      break;
    case POPUP_DISCARD_AND_NEW:
      growPop->switchMode(true);
      openDialog(growPop);
      growPop->setWithPicture(shownOrder());
      // This request opens the grow dialog, so the record is set to POPUP_GROW here and false
      // keeps the requested code from being recorded. _popup_loop has no case for
      // POPUP_DISCARD_AND_NEW, so a dialog recorded under it would not be stepped.
      _popup_flg = POPUP_GROW;
      return false;
    case POPUP_GROW:
      growPop->switchMode(false);
      growPop->_set(closeFunction());
      growPop->setWithPicture(shownOrder());
      break;
    case POPUP_REWARD:
      openDialog(rewardPop);
      rewardPop->_set_reward();
      break;
    case POPUP_PLANT_DETAIL: {
      const int kind = contentsClearPage->_rewardShurui();
      // Kept in a member because _popup_loop must step the same one of the two cards that was
      // opened here.
      cardIsObject_ = kind == MainConstants::FRAME_OBJ;
      if (cardIsObject_) {
        openDialog(obj_pop);
        obj_pop->_set2(paging_->section(), contentsClearPage->_rewardPattern());
      } else {
        openDialog(plant_pop);
        plant_pop->_set2(kind, contentsClearPage->_rewardPattern());
      }
      break;
    }
    case POPUP_USE_CATALOG:
      openDialog(useCatalogPop);
      break;
    case POPUP_SUMMARY:
      openDialog(summaryPop);
      break;
    case POPUP_MILESTONE:
      openDialog(milestonePop);
      break;
    default:
      return openBarDialog(code);
  }
  return true;
}

// Steps the open dialog and acts on its result. Follow-up dialogs are requested through
// _click_flg, and such a request is dropped while a dialog is still recorded as open. The reward,
// use-catalog and summary dialogs must therefore have run their close callback by the time they
// report a follow-up.
void CatalogScene::_popup_loop() {
  if (stepBarDialog()) return;
  switch (_popup_flg) {
    case POPUP_DISCARD: {
      const int r = discardPop->_play_loop_flg();
      if (r == 0) break;
      // Both non-zero results end the growing order first, so whatever follows, the rebuilt states
      // or the new order, starts from a store without it.
      endGrowingOrder();
      header->finishBarAnimation();
      if (r == 1) {
        // The ended order is open again: refill its page from states that know it.
        contentsStatusList = createOrderStatusList();
        updateContentsPage();
      }
      header->_play_loop(true);
      if (discardAlert_) {
        discardAlert_->gotoAndPlay(2);
        discardAlert_->setVisible(true);
      }
      // Result 2 goes on to a new order. The blocker is raised over everything so that no tap gets
      // in while the notice plays, and stepDiscardAndGrow then starts the order.
      if (r == 2) {
        if (tapInvalid_) {
          tapInvalid_->setVisible(true);
          raise(tapInvalid_);
        }
        isDiscardAndGrow = true;
      }
      break;
    }
    case POPUP_GROW:
      if (growPop->_play_loop_flg() == 1) {
        // Hands over from the grow dialog to the discard dialog in one step. The record is
        // switched directly because a request through _click_flg would be dropped while a dialog
        // is open. growPop keeps the chosen order for startLastSelectedBottle.
        _popup_flg = POPUP_DISCARD;
        openDialog(discardPop);
        discardPop->setWithGrow(true);
      }
      break;
    case POPUP_REWARD: {
      const int r = rewardPop->_play_loop_int();
      if (r == 2) {
        _click_flg = POPUP_USE_CATALOG;
        if (auto m = main_.lock(); m && m->soundMaster)
          m->soundMaster->playSE(SoundMaster::SE_FINISH_TUTORIAL);
      }
      // A completed order can open other orders of its series, and startCompletion marked just the
      // one, so the whole list is rebuilt.
      if (r == 1 || r == 2) contentsStatusList = createOrderStatusList();
      break;
    }
    case POPUP_PLANT_DETAIL:
      if (cardIsObject_)
        obj_pop->_play_loop_flg();
      else
        plant_pop->_play_loop_flg();
      break;
    case POPUP_USE_CATALOG:
      if (useCatalogPop->_play_loop_flg() == 1) _click_flg = POPUP_SUMMARY;
      break;
    case POPUP_SUMMARY:
      if (summaryPop->_play_loop_flg() == 1) _click_flg = POPUP_MILESTONE;
      break;
    case POPUP_MILESTONE:
      milestonePop->_play_loop_flg();
      break;
    default:
      break;
  }
}

void CatalogScene::endGrowingOrder() {
  if (auto m = main_.lock()) DiscardPop::discardGrowingOrder(*m);
}

// ---- taps ----

void CatalogScene::_MEvent_toBookmark(rt::MouseEvent&) {
  // The bookmark lies outside the dialogs, so its taps have to be refused here while one is open.
  if (dialogOpen()) return;
  const int target = bookmark::tapTarget(selectedBottleNo, paging_->page_count);
  if (target == 0) return;
  // Files the jump with the paging and returns; the turn itself is left to the frame step.
  paging_->catalog_status = CatalogStatus::JUMP_PAGE;
  paging_->jump_page_no = target;
}

// ---- the paging host ----

std::shared_ptr<rt::BitmapData> CatalogScene::showPage(int page, int section) {
  // Chooses the page object for a page number. Page 1 is the contents page and an index page shows
  // its series; the rest go by order state. Page 14 is order 11: cleared gives contentsClearPage,
  // ORDER_NOT_SELECTED gives noContentsPage, and the remaining states share contentsPage.
  std::shared_ptr<IFCatalogPage> next;
  if (page == 1) {
    next = indexPage;
  } else if (catalogpages::map().isIndexPage(page)) {
    // The states are passed again on each fill because contentsStatusList may have been rebuilt
    // since the page was last shown.
    bottleIndexPage->_set_index_list(catalogpages::bottlesIndex(section), contentsStatusList);
    next = bottleIndexPage;
  } else {
    const int n = catalogpages::orderOfPage(page);
    // A number outside the list reads as ORDER_NOT_SELECTED, so a page without an order falls to
    // noContentsPage instead of reading past the end.
    const int state = n >= 1 && static_cast<size_t>(n) < contentsStatusList.size()
                          ? contentsStatusList[static_cast<size_t>(n)]
                          : CatalogStatus::ORDER_NOT_SELECTED;
    if (state == CatalogStatus::ORDER_CLEARED) {
      contentsClearPage->_set_index_list(catalogpages::bottlesIndex(section), contentsStatusList);
      next = contentsClearPage;
    } else if (state == CatalogStatus::ORDER_NOT_SELECTED) {
      next = noContentsPage;
    } else {
      contentsPage->_set_index_list(catalogpages::bottlesIndex(section), contentsStatusList);
      next = contentsPage;
    }
  }
  // The frame step polls current_page for taps, so it has to move together with the page the
  // paging shows.
  current_page = next;
  return next->_set_with_page(section, page, bookPosition_);
}

void CatalogScene::onPageChange(int page, bool forward) {
  auto mark = std::dynamic_pointer_cast<rt::MovieClip>(bookmark_);
  if (!mark) return;
  const bookmark::Look look = bookmark::onPageChange(selectedBottleNo, page, forward);
  mark->setVisible(look.visible);
  mark->gotoAndStop(look.frame);
}

void CatalogScene::onFlipFinish() {
  auto mark = std::dynamic_pointer_cast<rt::MovieClip>(bookmark_);
  if (!mark) return;
  const bookmark::Look look = bookmark::afterTurn(selectedBottleNo, paging_->page_count,
                                                  {mark->visible(), mark->currentFrame()});
  // Only the visibility is applied after a turn; the frame set by onPageChange stays.
  mark->setVisible(look.visible);
}

// Refills the order page in place, without a turn, and renews the snapshot the next turn starts
// from. It leaves current_page alone, so it fits only while contentsPage is the page shown.
void CatalogScene::updateContentsPage() {
  contentsPage->_pause();
  paging_->lastPageFront =
      contentsPage->_set_with_page(paging_->section(), paging_->page_count, bookPosition_);
}

// Hides the controls around the book for a completion and brings them back at the middle of the
// fade. The bookmark is not among them and keeps its own visibility. The paging and
// contentsClearPage are used unchecked, so call this after onConstruct.
void CatalogScene::visibleUnNeedUI(bool visible) {
  if (header) header->setVisible(visible);
  if (footer) footer->setVisible(visible);
  paging_->setArrowsShown(visible);
  for (int k = 1; k <= BookPaging::TAB_COUNT; ++k)
    if (const auto& tab = paging_->jumpButton(k)) tab->setVisible(visible);
  for (const char* name : {"page_count_mc", "jumpButtonLine"})
    if (auto c = getChildByName(name)) c->setVisible(visible);
  contentsClearPage->setVisibleForClear(visible);
}
