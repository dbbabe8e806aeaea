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

#include "catalog/BookScene.h"
#include "catalog/CatalogDeps.h"

class BottleIndexPage;
class ContentsClearAnime;
class ContentsClearPage;
class ContentsPage;
class IndexPage;
class Main;
class NoContentsPage;
namespace rt {
class MouseEvent;
}

class CatalogScene : public BookScene {
 public:
  static constexpr const char* SCENE_NAME = "CatalogScene";

  // Dialog codes: both the request and the record of the open dialog.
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
  void _active() override;

  void updateOrderStatusList(int orderNo, int state);
  void _houchi_keisan();
  void updatePageNoAndJumpButton() { paging_->updatePageNoAndJumpButton(); }
  void updateContentsPage();
  void visibleUnNeedUI(bool visible);

  // BookPaging::Host
  std::shared_ptr<rt::BitmapData> showPage(int page, int section) override;
  void onPageChange(int page, bool forward) override;
  void onFlipFinish() override;

  // State of order N at index N (1..50), CatalogStatus order states.
  std::vector<int> contentsStatusList;
  bool isComp = false;
  bool isFade = false;
  bool isDiscardAndGrow = false;
  int _houchi_get_flg = 0;
  int selectedBottleNo = 0;

  std::shared_ptr<IndexPage> indexPage;
  std::shared_ptr<BottleIndexPage> bottleIndexPage;
  std::shared_ptr<ContentsPage> contentsPage;
  std::shared_ptr<ContentsClearPage> contentsClearPage;
  std::shared_ptr<NoContentsPage> noContentsPage;
  std::shared_ptr<ContentsClearAnime> clearAnime;
  std::shared_ptr<GrowPop> growPop;
  std::shared_ptr<DiscardPop> discardPop;
  std::shared_ptr<RewardPop> rewardPop;
  std::shared_ptr<UseCatalogPop> useCatalogPop;
  std::shared_ptr<ManualPSummaryPop> summaryPop;
  std::shared_ptr<MilestonePop> milestonePop;
  std::shared_ptr<ZukanPlantPop> plant_pop;
  std::shared_ptr<ZukanObjPop> obj_pop;

 protected:
  void onConstruct() override;

 private:
  std::vector<int> createOrderStatusList();
  // The screen's own parts of the frame step, in their order (the clock and header and the page
  // action are the book's). Each returning bool returns true when the frame's work ends.
  bool stepDiscardAndGrow();
  void stepCover();
  bool stepCompletion();
  bool stepFade();
  void stepSummoning();

  void startCompletion();
  void actOnPage(int action) override;
  bool openRequested(int code) override;
  void _popup_loop() override;
  void endGrowingOrder();
  void _MEvent_toBookmark(rt::MouseEvent& e);
  int shownOrder() const;

  std::shared_ptr<rt::DisplayObject> bookmark_;
  std::shared_ptr<rt::MovieClip> discardAlert_, fadeInOut_, bottles_, bigBottles_;
  bool cardIsObject_ = false;
};
