#pragma once

// The catalog book screen: 56 pages of the 50 orders in five series. It keeps every order's
// state, pages through the book (BookPaging), turns its pages' actions into dialogs, and runs
// three flows: starting an order, discarding the growing order for another one, and the
// completion sequence after an order completed on the growing screen (cover, completion
// animation, stamp, fade, reward dialog, and after the first completion three tutorial panels).
//
// Entered from the footer (the book opens on the contents page under its cover) or after a
// completed order (Pro::isComplete; it opens on that order's completed page).
//
// Its frame step, in order: discard-and-grow wait, cover, completion animation, fade, flip
// state machine, clock and header, page action or open dialog, dialog summoning. During the
// completion animation and the fade the steps after them do not run.

#include <memory>
#include <vector>

#include "catalog/BookPaging.h"
#include "catalog/CatalogDeps.h"
#include "frame/SceneBase.h"

class BottleIndexPage;
class ContentsClearAnime;
class ContentsClearPage;
class ContentsPage;
class IFCatalogPage;
class IndexPage;
class Main;
class NoContentsPage;
namespace rt {
class MouseEvent;
}

class CatalogScene : public SceneBase, public BookPaging::Host {
 public:
  static constexpr const char* SCENE_NAME = "CatalogScene";

  // Dialog codes: both the request and the record of the open dialog.
  static constexpr int POPUP_NONE = 0;
  static constexpr int POPUP_ASOBIKATA = 8;
  static constexpr int POPUP_OPTION = 11;
  static constexpr int POPUP_DISCARD = 12;
  static constexpr int POPUP_DISCARD_AND_NEW = 13;
  static constexpr int POPUP_GROW = 14;
  static constexpr int POPUP_REWARD = 15;
  static constexpr int POPUP_PLANT_DETAIL = 16;
  static constexpr int POPUP_USE_CATALOG = 17;
  static constexpr int POPUP_SUMMARY = 18;
  static constexpr int POPUP_MILESTONE = 19;
  // The discard-and-grow wait starts the new order once the notice is past this frame.
  static constexpr int DISCARD_WAIT_FRAME = 40;
  static constexpr double SHADING = 0.1;

  CatalogScene();
  ~CatalogScene() override;

  void _start() override;
  void play_loop(rt::Event& e) override;
  void _remove() override;
  void _delete() override;
  void _active() override;

  void updateOrderStatusList(int orderNo, int state);
  void _houchi_keisan();
  void update_page(int page) { paging_->update_page(page); }
  void slide_page(int direction) { paging_->slide_page(direction); }
  void jumpFirstPage() { paging_->jumpFirstPage(); }
  void updatePageNoAndJumpButton() { paging_->updatePageNoAndJumpButton(); }
  void updateContentsPage();
  void visibleUnNeedUI(bool visible);

  // BookPaging::Host
  std::shared_ptr<rt::BitmapData> showPage(int page, int section) override;
  void pauseCurrentPage() override;
  bool dialogOpen() const override { return _popup_flg != POPUP_NONE; }
  void setFrameRate(int fps) override;
  void playSE(const char* id) override;
  void onPageChange(int page, bool forward) override;
  void onFlipFinish() override;

  BookPaging& paging() { return *paging_; }
  int page_count() const { return paging_ ? paging_->page_count : 1; }

  // State of order N at index N (1..50), CatalogStatus order states.
  std::vector<int> contentsStatusList;
  int _click_flg = 0;
  int _popup_flg = POPUP_NONE;
  bool isComp = false;
  bool isFade = false;
  bool isDiscardAndGrow = false;
  int _houchi_get_flg = 0;
  int selectedBottleNo = 0;
  std::shared_ptr<IFCatalogPage> current_page;

  std::shared_ptr<IndexPage> indexPage;
  std::shared_ptr<BottleIndexPage> bottleIndexPage;
  std::shared_ptr<ContentsPage> contentsPage;
  std::shared_ptr<ContentsClearPage> contentsClearPage;
  std::shared_ptr<NoContentsPage> noContentsPage;
  std::shared_ptr<ContentsClearAnime> clearAnime;
  std::shared_ptr<catalogdeps::Header> header;
  std::shared_ptr<catalogdeps::Footer> footer;
  std::shared_ptr<GrowPop> growPop;
  std::shared_ptr<DiscardPop> discardPop;
  std::shared_ptr<RewardPop> rewardPop;
  std::shared_ptr<AsobiPop> toAsobikata;
  std::shared_ptr<OptionPop> toOption;
  std::shared_ptr<UseCatalogPop> useCatalogPop;
  std::shared_ptr<ManualPSummaryPop> summaryPop;
  std::shared_ptr<MilestonePop> milestonePop;
  std::shared_ptr<ZukanPlantPop> plant_pop;
  std::shared_ptr<ZukanObjPop> obj_pop;

 protected:
  void onConstruct() override;

 private:
  std::vector<int> createOrderStatusList();
  // The frame step's parts, in their order. Each returns true when the frame's work ends.
  bool stepDiscardAndGrow();
  void stepCover();
  bool stepCompletion();
  bool stepFade();
  void stepClockAndHeader();
  void stepPageAction();
  void stepSummoning();

  void startCompletion();
  void actOnPage(int action);
  void _summon_popup();
  void _popup_loop();
  void _popup_close_function() { _popup_flg = POPUP_NONE; }
  std::function<void()> closeFunction();
  void raise(const std::shared_ptr<rt::DisplayObject>& child);
  void endGrowingOrder();
  void _MEvent_toBookmark(rt::MouseEvent& e);
  void _MEvent_toAsobikata(rt::MouseEvent& e);
  void _MEvent_toOption(rt::MouseEvent& e);
  int shownOrder() const;

  std::unique_ptr<BookPaging> paging_;
  std::shared_ptr<rt::DisplayObject> bookPosition_, tapInvalid_, bookmark_;
  std::shared_ptr<rt::MovieClip> discardAlert_, fadeInOut_, bottles_, bigBottles_;
  bool cardIsObject_ = false;
  bool removed_ = false;
};
