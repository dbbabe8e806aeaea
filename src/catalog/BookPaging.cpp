/*
 * Turns taps on a book's arrows and tabs into page changes and animates them. The tap handlers
 * only record a request in catalog_status with page_direction or jump_page_no; act carries it out,
 * and update_page has the host show the new page and prepares either a single leaf in the BookView
 * or the pageSkipAnime riffle. Repeated calls of flipStep then take flipStatus through the
 * animation to FLIP_NONE, restore the default frame rate and tell the host. start has to come
 * first, as it registers the taps and supplies the first outgoing picture.
 */
#include "catalog/BookPaging.h"

#include <cstdlib>

#include "catalog/CatalogPageParts.h"
#include "frame/MainConstants.h"
#include "frame/MyClickManager.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "platform/book/BookView.h"
#include "platform/device/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "state/CatalogStatus.h"

namespace {

std::shared_ptr<rt::MovieClip> coverOf(const std::shared_ptr<rt::DisplayObjectContainer>& art) {
  return cliputil::childAs<rt::MovieClip>(art, "startAnimationMC");
}

}  // namespace

void BookPaging::Host::setJumpButtons(BookPaging& paging, int section) {
  // Sections count from 0 and tabs from 1: section 2 puts tab 3 on frame 2 and the others on frame
  // 1.
  for (int k = 1; k <= TAB_COUNT; ++k)
    if (const auto& tab = paging.jumpButton(k)) tab->gotoAndStop(k == section + 1 ? 2 : 1);
}

// host is kept by reference, also in the cover animation's sound callback, so it must outlive this
// object. Children missing from the art stay null and are tested where they are used.
BookPaging::BookPaging(Host& host, std::shared_ptr<rt::DisplayObjectContainer> art, BookPageMap map,
                       Papers papers, std::shared_ptr<MyClickManager> clicks)
    : frontPageAnimationManager(coverOf(art), [&host](const char* id) { host.playSE(id); }),
      host_(host),
      art_(art),
      map_(std::move(map)),
      papers_(std::move(papers)),
      clicks_(clicks) {
  bookPosition_ = art ? art->getChildByName("book_position") : nullptr;
  pageSkipAnime_ = cliputil::childAs<rt::MovieClip>(art, "pageSkipAnime");
  rightArrow_ = cliputil::childAs<rt::MovieClip>(art, "right_arrow");
  leftArrow_ = cliputil::childAs<rt::MovieClip>(art, "left_arrow");
  cover_ = coverOf(art);
  tapInvalid_ = art ? art->getChildByName("tap_invalid") : nullptr;
  if (auto pc = cliputil::childAs<rt::DisplayObjectContainer>(art, "page_count_mc")) {
    countText_ = std::dynamic_pointer_cast<rt::TextField>(pc->getChildByName("count_text"));
    cliputil::takeNoTaps(pc);
  }
  for (int k = 1; k <= TAB_COUNT; ++k) {
    auto tab = cliputil::childAs<rt::MovieClip>(art, "jump_button" + std::to_string(k));
    jump_buttons_[static_cast<size_t>(k)] = tab;
    if (!tab) continue;
    tab->gotoAndStop(1);
    cliputil::noChildTaps(tab);
    // The hidden dummy serves as the hit area, so taps are judged by its shape and not by the
    // tab's drawn art.
    if (auto dummy = std::dynamic_pointer_cast<rt::Sprite>(tab->getChildByName("dummy"))) {
      dummy->setVisible(false);
      tab->setHitArea(dummy);
    }
  }
  // The state setJumpButtons would give for section 0.
  if (const auto& tab1 = jump_buttons_[1]) tab1->gotoAndStop(2);
  for (const auto& a : {rightArrow_, leftArrow_}) cliputil::noChildTaps(a);
  if (auto back = art ? art->getChildByName("book_back") : nullptr) cliputil::takeNoTaps(back);
  if (bookPosition_) bookPosition_->setVisible(false);
  if (tapInvalid_) {
    tapInvalid_->setVisible(false);
    if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(tapInvalid_))
      c->setMouseChildren(false);
  }
  if (pageSkipAnime_) {
    pageSkipAnime_->setVisible(false);
    cliputil::takeNoTaps(pageSkipAnime_);
  }

  // The page-turn view: the covers' size is its page size; it lies just below the marker.
  pageBack1 = std::make_shared<rt::Bitmap>(papers_.cover1);
  pageBack2 = std::make_shared<rt::Bitmap>(papers_.cover2);
  pageBack3 = std::make_shared<rt::Bitmap>(papers_.riffleBack);
  // Without a cover picture the view still gets a size above zero, 1 by 1.
  const double w = papers_.cover1 ? papers_.cover1->width() : 1;
  const double h = papers_.cover1 ? papers_.cover1->height() : 1;
  view_ = std::make_shared<rt::BookView>(w, h, rt::BookView::Binding::Left, DRAG_BORDER);
  view_->setName("bookView");
  view_->setPaper(papers_.paper);
  view_->setFoldShading(papers_.foldShading);
  view_->setCovers(papers_.cover1, papers_.cover2);
  view_->appendPagePair(papers_.pairFirst, papers_.pairSecond);
  if (bookPosition_) {
    view_->setX(bookPosition_->x());
    view_->setY(bookPosition_->y());
  }
  view_->setVisible(false);
  // The book shows only what lies right of its spine; the leaf turning past it goes out of view.
  view_->setClip(rt::Rectangle(w, -h, 2 * w, 3 * h));
  if (art) {
    // Taking the marker's own index pushes the marker up by one, so the view lands right below it.
    // Without a marker, or with a negative index, the view goes on top of the art's children.
    int at = bookPosition_ ? art->getChildIndex(bookPosition_) : art->numChildren();
    art->addChildAt(view_, at < 0 ? art->numChildren() : at);
  }
  setArrows();
  setCountText();
}

BookPaging::~BookPaging() = default;

const std::shared_ptr<rt::MovieClip>& BookPaging::jumpButton(int tab) const {
  // The method returns a reference, so an out-of-range tab needs a lasting null pointer to refer
  // to.
  static const std::shared_ptr<rt::MovieClip> none;
  return tab >= 1 && tab <= TAB_COUNT ? jump_buttons_[static_cast<size_t>(tab)] : none;
}

void BookPaging::start(std::shared_ptr<rt::BitmapData> firstSnapshot) {
  // This picture becomes the outgoing page of the first update_page.
  lastPageFront = std::move(firstSnapshot);
  registerTaps();
}

void BookPaging::registerTaps() {
  auto clicks = clicks_.lock();
  if (!clicks) return;
  for (const auto& [arrow, key] : {std::pair{rightArrow_, RIGHT_ARROW}, {leftArrow_, LEFT_ARROW}}) {
    if (!arrow) continue;
    clicks->addEventListener(arrow, [this](rt::MouseEvent& e) { _MEvent_toPage(e); });
    // The key is what the handler reads back from the event: a direction for an arrow, the 1-based
    // number for a tab.
    clicks->setKey(arrow, key);
  }
  for (int k = 1; k <= TAB_COUNT; ++k) {
    const auto& tab = jump_buttons_[static_cast<size_t>(k)];
    if (!tab) continue;
    clicks->addEventListener(tab, [this](rt::MouseEvent& e) { _MEvent_toJumpPage(e); });
    clicks->setKey(tab, k);
  }
}

void BookPaging::_MEvent_toPage(rt::MouseEvent& e) {
  auto clicks = clicks_.lock();
  if (!clicks || host_.dialogOpen()) return;
  // Nothing turns inside the tap itself; the request waits until act is called with this status.
  catalog_status = CatalogStatus::SLIDE_PAGE;
  page_direction = clicks->getKey(e);
}

void BookPaging::_MEvent_toJumpPage(rt::MouseEvent& e) {
  auto clicks = clicks_.lock();
  if (!clicks || host_.dialogOpen()) return;
  const int target = map_.tabTarget(clicks->getKey(e));
  // A key without a tab gives 0, and the tab of the page already shown has nothing to do; both
  // leave an earlier request untouched.
  if (target == 0 || target == page_count) return;
  catalog_status = CatalogStatus::JUMP_PAGE;
  jump_page_no = target;
}

void BookPaging::slide_page(int direction) {
  host_.setFrameRate(MainConstants::BOOK_FPS);
  // Any direction other than RIGHT_ARROW counts as a step back.
  const int target = direction == RIGHT_ARROW ? page_count + 1 : page_count - 1;
  if (target < 1 || target > map_.maxPage) {
    rt::logWarn("book", "no page " + std::to_string(target) + " to turn to");
    return;
  }
  update_page(target);
}

// True means the action was one of the two paging actions, even when its target was refused; false
// leaves the action to the caller.
bool BookPaging::act(int action) {
  if (action == CatalogStatus::SLIDE_PAGE) {
    slide_page(page_direction);
    return true;
  }
  if (action != CatalogStatus::JUMP_PAGE) return false;
  const int target = jump_page_no;
  if (target < 1 || target > map_.maxPage || target == page_count) {
    rt::logWarn("book", "no jump to page " + std::to_string(target));
    return true;
  }
  host_.setFrameRate(MainConstants::BOOK_FPS);
  // A neighbouring page is turned as a single leaf: from page 5, a jump to 6 becomes a slide,
  // while a jump to 7 riffles.
  if (std::abs(target - page_count) == 1) {
    page_direction = target > page_count ? RIGHT_ARROW : LEFT_ARROW;
    slide_page(page_direction);
    return true;
  }
  const bool forward = target > page_count;
  // Must be set before update_page, which reads it to choose the riffle over the leaf turn.
  isJumpPage = true;
  // Forward, the clip plays by itself from frame 2; backward it rests on its last frame, and
  // flipStep walks it down.
  if (pageSkipAnime_) {
    pageSkipAnime_->setVisible(true);
    if (forward)
      pageSkipAnime_->gotoAndPlay(2);
    else
      pageSkipAnime_->gotoAndStop(pageSkipAnime_->totalFrames());
  }
  update_page(target);
  // On a jump update_page leaves flipStatus alone, so it is set here. The view has to be hidden
  // after that call, which makes it visible.
  flipStatus = forward ? FLIP_CONTINUE_INC : FLIP_CONTINUE_DEC;
  view_->setVisible(false);
  return true;
}

std::shared_ptr<rt::DisplayObjectContainer> BookPaging::firstPage() const {
  // Looked up afresh on each call, since a clip's children can differ from frame to frame.
  return pageSkipAnime_ ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                              pageSkipAnime_->getChildByName("firstPage"))
                        : nullptr;
}

void BookPaging::fillFirstPage(const std::shared_ptr<rt::BitmapData>& picture) {
  auto fp = firstPage();
  if (!fp) return;
  fp->removeChildren();
  // The paper is added first so that it lies behind the picture. Both are centred on the origin:
  // 300 by 400 is placed at -150, -200. A null picture leaves blank paper.
  fp->addChild(pageBack3);
  const double w = pageBack3->width(), h = pageBack3->height();
  pageBack3->setX(-w / 2);
  pageBack3->setY(-h / 2);
  if (!picture) return;
  auto pic = std::make_shared<rt::Bitmap>(picture);
  pic->setX(-picture->width() / 2.0);
  pic->setY(-picture->height() / 2.0);
  fp->addChild(pic);
}

void BookPaging::update_page(int page) {
  if (page == page_count) return;
  host_.playSE(SoundMaster::SE_ALBUM_MEKURI);
  // The direction must be taken before page_count is overwritten; the label and arrows set further
  // down already read the new value.
  const bool forward = page > page_count;
  page_count = page;
  host_.pauseCurrentPage();
  const int s = map_.sectionOf(page);
  host_.onPageChange(page, forward);
  std::shared_ptr<rt::BitmapData> snapshot = host_.showPage(page, s);
  host_.setJumpButtons(*this, s);
  setCountText();
  view_->setVisible(true);
  if (isJumpPage) {
    if (pageSkipAnime_ && forward) {
      pageSkipAnime_->gotoAndPlay(2);
      fillFirstPage(lastPageFront);
    } else if (pageSkipAnime_) {
      // firstPage is filled while the clip stands on frame 2, then the clip goes to its last
      // frame, from where the backward riffle starts.
      pageSkipAnime_->gotoAndStop(2);
      fillFirstPage(lastPageFront);
      pageSkipAnime_->gotoAndStop(pageSkipAnime_->totalFrames());
      view_->setVisible(false);
    }
  } else {
    // The view shows the old page over the live new one; a running turn keeps its own sides.
    view_->replacePagePair(0, snapshot, papers_.cover1);
    // Both directions share this set-up, with the new picture at 0, the old one at 2 and the view
    // opened at 1; only the later turnTo(3) or turnTo(0) differs.
    view_->replacePagePair(2, lastPageFront, papers_.cover2);
    view_->jumpTo(1);
    flipStatus = forward ? FLIP_INC_START : FLIP_DEC_START;
  }
  // Replaced only now, because the branches above still need the old page's picture as the
  // outgoing one.
  lastPageFront = std::move(snapshot);
  setArrows();
}

void BookPaging::flipStep() {
  // Each call handles one state, so the closing work of FLIP_FINISH happens on the call after the
  // one that saw the animation end.
  switch (flipStatus) {
    case FLIP_INC_START:
      view_->turnTo(3);
      flipStatus = FLIPPING;
      break;
    case FLIP_DEC_START:
      view_->turnTo(0);
      flipStatus = FLIPPING;
      break;
    case FLIPPING:
      view_->setVisible(true);
      if (!view_->isTurning()) flipStatus = FLIP_FINISH;
      break;
    case FLIP_FINISH:
      if (tapInvalid_) tapInvalid_->setVisible(false);
      view_->setVisible(false);
      // Set before onFlipFinish, so a page change the host starts from there keeps its own
      // flipStatus.
      flipStatus = FLIP_NONE;
      host_.setFrameRate(MainConstants::DEFAULT_FPS);
      host_.onFlipFinish();
      break;
    case FLIP_CONTINUE_INC:
      // The forward riffle is over once the clip has stopped playing. firstPage, hidden at the
      // swap frame, is shown again here for the next jump.
      if (!pageSkipAnime_ || !pageSkipAnime_->isPlaying()) {
        isJumpPage = false;
        if (pageSkipAnime_) pageSkipAnime_->setVisible(false);
        if (auto fp = firstPage()) fp->setVisible(true);
        flipStatus = FLIP_FINISH;
      } else if (pageSkipAnime_->currentFrame() == RIFFLE_SWAP_FRAME) {
        if (auto fp = firstPage()) fp->setVisible(false);
      }
      break;
    case FLIP_CONTINUE_DEC:
      // The backward riffle moves one frame per call: a clip of 10 frames needs nine calls to get
      // from 10 to 1, and the tenth ends it.
      if (!pageSkipAnime_ || pageSkipAnime_->currentFrame() == 1) {
        isJumpPage = false;
        flipStatus = FLIP_FINISH;
        if (pageSkipAnime_) pageSkipAnime_->setVisible(false);
      } else {
        pageSkipAnime_->prevFrame();
        // By now lastPageFront holds the page jumped to, so from this frame down the riffle shows
        // the new picture instead of the old one.
        if (pageSkipAnime_->currentFrame() == RIFFLE_SWAP_FRAME) fillFirstPage(lastPageFront);
      }
      break;
    default:
      break;
  }
}

void BookPaging::updatePageNoAndJumpButton() {
  // Brings tabs, label and arrows in line with page_count without a turn, a sound or a call to
  // showPage.
  host_.setJumpButtons(*this, map_.sectionOf(page_count));
  setCountText();
  setArrows();
}

void BookPaging::setArrowsShown(bool shown) {
  // Remembered, so that later page changes do not bring hidden arrows back.
  arrowsShown_ = shown;
  setArrows();
}

void BookPaging::setMaxPage(int maxPage) {
  // page_count is not moved: on page 5 with a new maximum of 3, only the left arrow remains.
  map_.maxPage = maxPage < 1 ? 1 : maxPage;
  setArrows();
}

void BookPaging::setArrows() {
  const BookPageMap::Arrows a = map_.arrowsOn(page_count);
  if (rightArrow_) rightArrow_->setVisible(arrowsShown_ && a.right);
  if (leftArrow_) leftArrow_->setVisible(arrowsShown_ && a.left);
}

void BookPaging::setCountText() {
  if (countText_) countText_->setText(catalogpage::pageLabel(page_count));
}
