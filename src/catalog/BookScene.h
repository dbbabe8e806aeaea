#pragma once

// What the two book screens (the catalog and the free-bottle album) do alike over their shared
// paging: the book's parts in the art, the paging host's plain answers, the bars, one dialog at
// a time with its close callback, the header's requests, the page-action step, and the steps of
// _start, _remove and _delete that both take. Each screen keeps its own pages, dialogs and flows
// and calls these steps in its own frame order.

#include <functional>
#include <initializer_list>
#include <memory>

#include "catalog/BookPaging.h"
#include "frame/SceneBase.h"

class AsobiPop;
class Footer;
class Header;
class HouchiPop;
class IFCatalogPage;
class OptionPop;
class PopUpBase;
namespace rt {
class MouseEvent;
}

class BookScene : public SceneBase, public BookPaging::Host {
 public:
  // No dialog requested or open.
  static constexpr int POPUP_NONE = 0;
  // The header's how-to and settings dialogs.
  static constexpr int POPUP_ASOBIKATA = 8;
  static constexpr int POPUP_OPTION = 11;

  explicit BookScene(const char* sceneName);
  ~BookScene() override;

  void _delete() override;

  void update_page(int page) { paging_->update_page(page); }
  void slide_page(int direction) { paging_->slide_page(direction); }
  void jumpFirstPage() { paging_->jumpFirstPage(); }

  // BookPaging::Host
  void pauseCurrentPage() override;
  bool dialogOpen() const override { return _popup_flg != POPUP_NONE; }
  void setFrameRate(int fps) override;
  void playSE(const char* id) override;

  BookPaging& paging() { return *paging_; }
  int page_count() const { return paging_ ? paging_->page_count : 1; }

  // The dialog requested for the next summoning, and the record of the open dialog.
  int _click_flg = 0;
  int _popup_flg = POPUP_NONE;
  std::shared_ptr<IFCatalogPage> current_page;
  std::shared_ptr<Header> header;
  std::shared_ptr<Footer> footer;
  std::shared_ptr<AsobiPop> toAsobikata;
  std::shared_ptr<OptionPop> toOption;
  std::shared_ptr<HouchiPop> toHouchi;  // never opened

 protected:
  // A part of the screen, initialised and, when given a name, named.
  template <class T>
  static std::shared_ptr<T> part(const char* name = nullptr) {
    auto t = std::make_shared<T>();
    t->initialize();
    if (name) t->setName(name);
    return t;
  }

  // The screen takes no taps itself (its children do); finds book_position and tap_invalid.
  void findBookParts();
  // The pages lie on the book, under everything else: right above book_back, in this order.
  void placePages(std::initializer_list<std::shared_ptr<rt::DisplayObject>> pages);
  // Makes the header and footer and puts both right under `above`.
  void placeBars(const std::shared_ptr<rt::DisplayObject>& above);
  void buildPaging(BookPageMap map, BookPaging::Papers papers);

  // _start: the chosen music; then, after the header is set, the footer set, the first page
  // filled and the paging started on its snapshot; then the footer banner, the footer's
  // same-screen tap back to page 1, the touch blocker and the cover.
  void playMainBGM();
  void openBook(IFCatalogPage& firstPage);
  void startCover();
  // _remove: ends the screen's frames, taps and ads, saves, drops the bars' and the pages'
  // taps and counts the visit. `pages` are those dropped besides the current one.
  void leaveBook(std::initializer_list<IFCatalogPage*> pages);

  // The cover step: true on the frame the cover has opened (the touch blocker is hidden then).
  bool coverOpened();
  void stepClockAndHeader();
  // Polls the shown page while no page action is pending and acts on one; with none, steps the
  // open dialog.
  void stepPageAction();
  virtual void actOnPage(int action) = 0;
  virtual void _popup_loop() = 0;

  // A request from a bar's button: dropped while a dialog is open.
  void request(int code, bool sound);
  std::function<void(rt::MouseEvent&)> asks(int code, bool sound);
  void _popup_close_function() { _popup_flg = POPUP_NONE; }
  std::function<void()> closeFunction();
  void raise(const std::shared_ptr<rt::DisplayObject>& child);
  // Opens a dialog with the screen's close callback, on top of everything.
  void openDialog(const std::shared_ptr<PopUpBase>& dialog);
  // Takes the requested dialog: one dialog at a time, so a request made while one is open is
  // dropped; otherwise the screen opens it and the record follows.
  void _summon_popup();
  // Opens the dialog of `code`; true when `code` is then the open dialog's record.
  virtual bool openRequested(int code) = 0;
  // The header's how-to and settings dialogs: opens the one of `code` (false for another code)
  // and steps the open one (false when neither is open).
  bool openBarDialog(int code);
  bool stepBarDialog();

  std::unique_ptr<BookPaging> paging_;
  std::shared_ptr<rt::DisplayObject> bookPosition_, tapInvalid_;
  bool removed_ = false;
};
