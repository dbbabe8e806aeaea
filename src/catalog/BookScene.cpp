/*
 * Runs a book screen around its paging object, which calls back here to pause the page, set the
 * frame rate and play sounds. Page actions flow from current_page or a recorded tap through
 * stepPageAction to the derived screen's actOnPage. A dialog request is first only recorded in
 * _click_flg; _summon_popup opens it later and stores the code in _popup_flg until the close
 * callback clears it. findBookParts, placeBars and buildPaging must have run before openBook and
 * startCover, which use their results unchecked.
 */
#include "catalog/BookScene.h"

#include <algorithm>

#include "catalog/IFCatalogPage.h"
#include "frame/Main.h"
#include "frame/PopUpBase.h"
#include "frame/SoundMaster.h"
#include "growing/AsobiPop.h"
#include "growing/Footer.h"
#include "growing/Header.h"
#include "growing/OptionPop.h"
#include "platform/display/Stage.h"
#include "state/CatalogStatus.h"
#include "state/MyFileObject.h"
#include "state/Pro.h"

BookScene::BookScene(const char* sceneName) : SceneBase(sceneName, {.savesOnSuspend = true}) {}

BookScene::~BookScene() = default;

// ---- building ----

void BookScene::findBookParts() {
  setMouseEnabled(false);
  bookPosition_ = getChildByName("book_position");
  tapInvalid_ = getChildByName("tap_invalid");
}

void BookScene::placePages(std::initializer_list<std::shared_ptr<rt::DisplayObject>> pages) {
  // Counting up from the slot above book_back keeps the list order: with book_back at 3, three
  // pages land at 4, 5 and 6.
  int at = std::max(0, getChildIndex(getChildByName("book_back")) + 1);
  for (const auto& page : pages) addChildAt(page, at++);
}

void BookScene::placeBars(const std::shared_ptr<rt::DisplayObject>& above) {
  header = part<Header>("header");
  footer = part<Footer>("footer");
  const int barsAt = std::max(0, getChildIndex(above));
  // Both go in at the same index, so the header pushes the footer up: with `above` at 7, the order
  // becomes header 7, footer 8, `above` 9.
  addChildAt(footer, barsAt);
  addChildAt(header, barsAt);
}

void BookScene::buildPaging(BookPageMap map, BookPaging::Papers papers) {
  auto m = main();
  // shared_from_this needs a screen already owned by a shared_ptr, so this cannot run from the
  // constructor.
  paging_ = std::make_unique<BookPaging>(
      *this, std::static_pointer_cast<rt::DisplayObjectContainer>(shared_from_this()),
      std::move(map), std::move(papers), m ? m->myClickManager : nullptr);
}

// ---- lifecycle ----

void BookScene::playMainBGM() {
  auto m = main();
  if (m && m->soundMaster && m->so)
    m->soundMaster->playBGM(SoundMaster::BGM_MAIN_VEC[static_cast<size_t>(
        SoundMaster::musicNoOf(m->so->data.get("musicNo")))]);
}

void BookScene::openBook(IFCatalogPage& firstPage) {
  footer->_set();
  auto snapshot = firstPage._set_with_page(1, 1, bookPosition_);
  hookFrame();
  paging_->start(snapshot);
}

void BookScene::startCover() {
  startFooterBanner();
  std::weak_ptr<BookScene> self = std::static_pointer_cast<BookScene>(shared_from_this());
  footer->sameSceneFunc = [self] {
    if (auto s = self.lock()) s->jumpFirstPage();
  };
  // The blocker stays on top until coverOpened hides it, so the book gets no taps while the cover
  // moves.
  if (tapInvalid_) {
    tapInvalid_->setVisible(true);
    raise(tapInvalid_);
  }
  paging_->frontPageAnimationManager.startFrontPageAnime();
}

// The bars must exist and every pointer in `pages` must be non-null. Leave the current page out of
// the list, or its _remove would run twice.
void BookScene::leaveBook(std::initializer_list<IFCatalogPage*> pages) {
  removed_ = true;
  detach();
  savePoint();
  header->_remove();
  footer->_remove();
  if (current_page) current_page->_remove();
  for (IFCatalogPage* page : pages) page->_remove();
  if (auto m = main(); m && m->pro) m->pro->increaseTama();
}

void BookScene::_delete() {
  if (header) header->_delete();
  if (footer) footer->_delete();
  header.reset();
  footer.reset();
  SceneBase::_delete();
}

// ---- the frame step ----

bool BookScene::coverOpened() {
  if (paging_->coverStep() != 2) return false;
  if (tapInvalid_) tapInvalid_->setVisible(false);
  return true;
}

void BookScene::stepClockAndHeader() {
  tickClock();
  header->_play_loop();
}

void BookScene::stepPageAction() {
  BookPaging& p = *paging_;
  // A pending action, such as one from an arrow tap, skips the poll; otherwise the page's answer
  // would overwrite it and its jump_page_no.
  if (p.catalog_status == CatalogStatus::NO_ACTION && current_page) {
    p.catalog_status = current_page->_play_loop();
    p.jump_page_no = current_page->_jump_page_no();
  }
  if (p.catalog_status != CatalogStatus::NO_ACTION) {
    const int action = p.catalog_status;
    // Cleared before acting, so an action recorded during actOnPage survives until the next frame.
    p.catalog_status = CatalogStatus::NO_ACTION;
    actOnPage(action);
  } else if (_popup_flg != POPUP_NONE) {
    _popup_loop();
  }
}

// ---- dialogs ----

void BookScene::request(int code, bool sound) {
  if (dialogOpen()) return;
  // A second request before the next summoning replaces the first.
  _click_flg = code;
  if (sound) playSE(SoundMaster::SE_GAMEN_MOVE);
}

std::function<void(rt::MouseEvent&)> BookScene::asks(int code, bool sound) {
  std::weak_ptr<BookScene> self = std::static_pointer_cast<BookScene>(shared_from_this());
  return [self, code, sound](rt::MouseEvent&) {
    if (auto s = self.lock()) s->request(code, sound);
  };
}

std::function<void()> BookScene::closeFunction() {
  std::weak_ptr<BookScene> self = std::static_pointer_cast<BookScene>(shared_from_this());
  return [self] {
    if (auto s = self.lock()) s->_popup_close_function();
  };
}

void BookScene::raise(const std::shared_ptr<rt::DisplayObject>& child) {
  // Only a direct child can be reindexed here; the top index is one below the count, so 11 among
  // 12 children.
  if (child && child->parent().get() == this) setChildIndex(child, numChildren() - 1);
}

void BookScene::openDialog(const std::shared_ptr<PopUpBase>& dialog) {
  dialog->_set(closeFunction());
  raise(dialog);
}

void BookScene::_summon_popup() {
  const int code = _click_flg;
  // Taken before the check, so a dropped request does not reappear once the open dialog closes. On
  // frames without a request, openRequested receives 0 and must open nothing for it.
  _click_flg = 0;
  if (_popup_flg != POPUP_NONE) return;
  if (openRequested(code)) _popup_flg = code;
}

bool BookScene::openBarDialog(int code) {
  switch (code) {
    case POPUP_ASOBIKATA:
      openDialog(toAsobikata);
      return true;
    case POPUP_OPTION:
      openDialog(toOption);
      return true;
    default:
      return false;
  }
}

bool BookScene::stepBarDialog() {
  switch (_popup_flg) {
    case POPUP_ASOBIKATA:
      toAsobikata->_play_loop_flg();
      return true;
    case POPUP_OPTION:
      toOption->_play_loop_flg();
      return true;
    default:
      return false;
  }
}

// ---- the paging host ----

void BookScene::pauseCurrentPage() {
  if (current_page) current_page->_pause();
}

void BookScene::setFrameRate(int fps) {
  auto m = main();
  if (!m) return;
  // The rate is kept in two places, and both are set so that they agree; the stage may be absent.
  m->fps = fps;
  if (auto stage = m->stageRef()) stage->setFrameRate(fps);
}

void BookScene::playSE(const char* id) {
  if (auto m = main(); m && m->soundMaster) m->soundMaster->playSE(id);
}
