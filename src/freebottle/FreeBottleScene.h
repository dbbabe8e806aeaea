#pragma once

// The free-bottle album: a book of up to 100 bottles, four to a page, with a contents page and
// one index page per section of 20 bottles (31 pages at most; the last page is the one holding
// the buy slot). It pages through the shared book machinery (BookPaging) with its own page map,
// turns its pages' actions into dialogs, and ticks the game clock.
//
// From a bottle page the player creates a bottle in an owned empty slot (the create dialog, then
// the bottle's card), buys one more slot through the video dialog in its bottle form, or opens a
// bottle's card, whose edit and view push the dress-up screen over the album; the album waits
// underneath and, on the return, draws the bottle page and the open card anew.
//
// Its frame step, in order: cover, flip state machine, clock and header, the shown page's action
// or the open dialog, dialog summoning. A request made by an action or a dialog result opens in
// the same frame; a request made while a dialog is open is dropped.

#include <memory>
#include <vector>

#include "catalog/BookScene.h"
#include "frame/SceneNames.h"

class CreateBottlePop;
class DougaFlow;
class DougaPop;
class EditBottlePop;
class FreeBottleIndexPage;
class FreeContentsPage;
class FreeIndexPage;

class FreeBottleScene : public BookScene {
 public:
  static constexpr const char* SCENE_NAME = SceneNames::FREE_BOTTLE;

  // Dialog codes: both the request and the record of the open dialog.
  static constexpr int POPUP_DOUGA_OPEN = 5;
  static constexpr int POPUP_DOUGA_START = 6;
  static constexpr int POPUP_DOUGA_END = 7;
  static constexpr int POPUP_CREATE_BOTTLE = 12;
  static constexpr int POPUP_EXTEND_SPACE = 13;
  static constexpr int POPUP_EDIT_BOTTLE = 14;
  static constexpr double SHADING = 0.6;

  FreeBottleScene();
  ~FreeBottleScene() override;

  void _start() override;
  void play_loop(rt::Event& e) override;
  void _remove() override;
  void _taiki() override;
  void _fukki() override;
  void _active() override { _houchi_keisan(); }

  void _houchi_keisan();
  void updateMaxPageCount();
  void updateContentsPage();
  // Draws the thumbnail of that bottle into bottleSmallImages (a bottle's picture on its
  // background); none for a slot without a bottle.
  std::shared_ptr<rt::BitmapData> getSmallBottleBitmapData(int bottle);

  // BookPaging::Host
  std::shared_ptr<rt::BitmapData> showPage(int page, int section) override;
  void setJumpButtons(BookPaging& paging, int section) override;

  int max_page_count() const { return paging_ ? paging_->pageMap().maxPage : 1; }
  // The bottle of the last tapped slot of the shown bottle page.
  int selectedBottle() const;

  std::vector<std::shared_ptr<rt::BitmapData>> bottleSmallImages;

  std::shared_ptr<FreeIndexPage> freeIndexPage;
  std::shared_ptr<FreeBottleIndexPage> freeBottleIndexPage;
  std::shared_ptr<FreeContentsPage> contentsPage;
  std::shared_ptr<DougaPop> toDouga;
  std::shared_ptr<CreateBottlePop> toCreateBottle;
  std::shared_ptr<EditBottlePop> toEditPop;

 protected:
  void onConstruct() override;

 private:
  int slotCount() const;
  void stepCover();
  void actOnPage(int action) override;
  bool openRequested(int code) override;
  void _popup_loop() override;
  void openCard();

  std::unique_ptr<DougaFlow> douga_;
  std::shared_ptr<rt::MovieClip> smallBottles_;
};
