#pragma once

// The paging of the book screens, written once for the catalog and the free-bottle album.
//
// A book screen keeps one live page object (IFCatalogPage) at its origin. Every fill returns a
// snapshot of the page's right-hand page; page changes animate snapshots:
//   - a one-page turn plays on the page-turn view (rt::BookView) that carries the old and the
//     new page's snapshots over the live new page;
//   - a jump of two pages or more plays the riffle clip `pageSkipAnime`, whose child
//     `firstPage` carries the old page's picture (and, going backward, the new one's);
//   - the cover clip `startAnimationMC` opens once when the screen starts.
// The frame rate is 24 while the cover opens, a page turns or pages riffle, and 20 otherwise.
//
// What the screen provides:
//   - its art, holding the children named in the constructor's comment;
//   - a page map (BookPageMap): the index pages that make the sections and tab targets, and
//     the last page (the album's changes: setMaxPage);
//   - the papers of the view and the riffle (Papers);
//   - a Host that fills the page object of a page, knows whether a dialog is open, sets the
//     frame rate and plays sounds; the catalog's bookmark hangs on onPageChange/onFlipFinish.
//
// The screen's frame loop calls, in its own order: coverStep() (the cover driver), flipStep()
// (the flip state machine, once per frame), and, for a pending page action it has polled from
// its page or that a tap recorded, act(catalog_status) for SLIDE_PAGE and JUMP_PAGE.
//
// A second book screen (the album) uses it as the catalog does, both through the book screen
// base (BookScene), which is the Host and builds the paging:
//
//   class FreeBottleScene : public BookScene {
//     // onConstruct: buildPaging(albumMap, papers)
//     //   with albumMap = {{1, 2, 8, 14, 20, 26}, maxPage} and five PageImageFront papers at
//     //   fold shading 0.6; _start: openBook(page 1's page) (fills it, paging_->start on its
//     //   snapshot), startCover() (startFrontPageAnime among others), frame rate 24.
//     std::shared_ptr<rt::BitmapData> showPage(int page, int section) override;  // fill + snapshot
//     void setJumpButtons(BookPaging& p, int section) override;  // frame 3 beyond the last tab
//   };
//   // play_loop: coverStep() (2: hide the blocker, rate 20), flipStep(), then the page's
//   // action: act(SLIDE_PAGE or JUMP_PAGE), others are the screen's own; setMaxPage after a
//   // slot is bought; update_page/slide_page/jumpFirstPage as the screen's operations.
//
// The flip state machine (flipStatus):
//   FLIP_NONE 0          nothing
//   FLIP_INC_START 1     start the animated turn to side 3 (the old page's leaf turns left)
//   FLIP_DEC_START 2     start the animated turn to side 0 (the left leaf turns right)
//   FLIPPING 3           show the view; once no turn runs, FLIP_FINISH
//   FLIP_FINISH 4        hide the touch blocker and the view, frame rate 20, end-of-turn hook
//   FLIP_CONTINUE_INC 5  forward riffle: wait for the clip to stop (firstPage hidden at 10)
//   FLIP_CONTINUE_DEC 6  backward riffle: step the clip back to frame 1 (new picture at 10)
// A change requested during a turn makes its page live at once; the view ignores the new
// sides, jump and turn while its turn runs and finishes that turn; a jump during a turn hides
// the view and riffles.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "catalog/BookPageMap.h"
#include "catalog/FrontPageAnimationManager.h"

namespace rt {
class BitmapData;
class Bitmap;
class BookView;
class DisplayObject;
class DisplayObjectContainer;
class MouseEvent;
class MovieClip;
class TextField;
}  // namespace rt
class MyClickManager;

class BookPaging {
 public:
  static constexpr int FLIP_NONE = 0;
  static constexpr int FLIP_INC_START = 1;
  static constexpr int FLIP_DEC_START = 2;
  static constexpr int FLIPPING = 3;
  static constexpr int FLIP_FINISH = 4;
  static constexpr int FLIP_CONTINUE_INC = 5;
  static constexpr int FLIP_CONTINUE_DEC = 6;

  static constexpr int RIGHT_ARROW = 1;
  static constexpr int LEFT_ARROW = 2;
  static constexpr int TAB_COUNT = 6;
  // The riffle swaps the pictures its first leaf carries on this frame.
  static constexpr int RIFFLE_SWAP_FRAME = 10;
  static constexpr double DRAG_BORDER = 10;

  struct Papers {
    // The view's covers (sides 0 and 3) and appended pair (sides 1 and 2), the riffle's backing
    // and the paper drawn behind every side. The first cover's size is the view's page size.
    std::shared_ptr<rt::BitmapData> cover1, cover2, pairFirst, pairSecond, riffleBack, paper;
    double foldShading = 0.1;
  };

  class Host {
   public:
    virtual ~Host() = default;
    // Chooses and fills the page object that shows `page` (of `section`), makes it the current
    // page and returns its snapshot.
    virtual std::shared_ptr<rt::BitmapData> showPage(int page, int section) = 0;
    virtual void pauseCurrentPage() = 0;
    virtual bool dialogOpen() const = 0;
    virtual void setFrameRate(int fps) = 0;
    virtual void playSE(const char* id) = 0;
    // Right after the old page is paused, before the new one is filled.
    virtual void onPageChange(int /*page*/, bool /*forward*/) {}
    // At FLIP_FINISH, after the frame rate is back to 20.
    virtual void onFlipFinish() {}
    // The tabs' looks for the shown section: by default frame 2 on that section's tab and
    // frame 1 on the others.
    virtual void setJumpButtons(BookPaging& paging, int section);
  };

  // `art` is the screen's clip; it holds book_position, book_back, startAnimationMC,
  // pageSkipAnime (with firstPage from frame 2), right_arrow, left_arrow, page_count_mc (with
  // count_text), jump_button1..6 (each with a hidden `dummy` touch area) and tap_invalid.
  // Builds the page-turn view below book_position, hidden, and the cover driver; sets the
  // arrows, the page number and the tabs for page 1.
  BookPaging(Host& host, std::shared_ptr<rt::DisplayObjectContainer> art, BookPageMap map,
             Papers papers, std::shared_ptr<MyClickManager> clicks);
  ~BookPaging();
  BookPaging(const BookPaging&) = delete;
  BookPaging& operator=(const BookPaging&) = delete;

  // The screen has filled its first page: keeps its snapshot and registers the arrows and
  // tabs. The screen then starts the cover (frontPageAnimationManager) and sets the rate to 24.
  void start(std::shared_ptr<rt::BitmapData> firstSnapshot);

  int coverStep() { return frontPageAnimationManager.play_loop(); }
  void flipStep();
  // Carries out a SLIDE_PAGE or JUMP_PAGE action; false for any other code.
  bool act(int action);

  void update_page(int page);
  void slide_page(int direction);
  void jumpFirstPage() { update_page(1); }
  void updatePageNoAndJumpButton();
  // Shows or hides both arrows; shown, they follow the page rule.
  void setArrowsShown(bool shown);
  void setMaxPage(int maxPage);
  void setFrameRate(int fps) { host_.setFrameRate(fps); }

  const BookPageMap& pageMap() const { return map_; }
  int section() const { return map_.sectionOf(page_count); }
  rt::BookView& view() { return *view_; }
  const std::shared_ptr<rt::MovieClip>& jumpButton(int tab) const;
  const std::shared_ptr<rt::MovieClip>& riffle() const { return pageSkipAnime_; }

  // Paging state, by the names the book screens use.
  int page_count = 1;
  std::shared_ptr<rt::BitmapData> lastPageFront;
  std::shared_ptr<rt::Bitmap> pageBack1, pageBack2, pageBack3;
  int flipStatus = FLIP_NONE;
  bool isJumpPage = false;
  int catalog_status = 0;  // a pending CatalogStatus page action
  int page_direction = RIGHT_ARROW;
  int jump_page_no = 1;
  FrontPageAnimationManager frontPageAnimationManager;

 private:
  void registerTaps();
  void _MEvent_toPage(rt::MouseEvent& e);
  void _MEvent_toJumpPage(rt::MouseEvent& e);
  void setArrows();
  void setCountText();
  std::shared_ptr<rt::DisplayObjectContainer> firstPage() const;
  void fillFirstPage(const std::shared_ptr<rt::BitmapData>& picture);

  Host& host_;
  std::weak_ptr<rt::DisplayObjectContainer> art_;
  BookPageMap map_;
  Papers papers_;
  std::weak_ptr<MyClickManager> clicks_;
  std::shared_ptr<rt::BookView> view_;
  std::shared_ptr<rt::DisplayObject> bookPosition_;
  std::shared_ptr<rt::MovieClip> pageSkipAnime_, rightArrow_, leftArrow_, cover_;
  std::shared_ptr<rt::TextField> countText_;
  std::shared_ptr<rt::DisplayObject> tapInvalid_;
  std::array<std::shared_ptr<rt::MovieClip>, TAB_COUNT + 1> jump_buttons_;
  bool arrowsShown_ = true;
};
