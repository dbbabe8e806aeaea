#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "freebottle/SecchiRules.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"

class Main;
class MyClickManager;
class MyScroll;
class ObjSecchiEffect;
class OrnamentBase;
class KitPos;
class PutAnimeForPlant;
class TerrariumALL;

// The dress-up screen's edit panel: three tabs (plants, objects, backgrounds), each a scroll
// list of the unlocked items (all fifteen backgrounds) five to a row under a heading. A chosen
// plant or object is placed into the bottle's empty slots by tapping their markers, each
// placement playing its put-down effect; a placed item is selected on the bottle to be moved
// (flowers and objects) or removed; a background icon changes and stores the background at
// once. The screen opens it with _set, ends editing with _toClose and polls _play_loop.
//
// What reaches the bottle's store: a placement and a background choice flush it at once; moves
// and removals (carried out by the screen through the two callbacks) change it in memory; the
// close-save writes all ten slots. The rules of room, markers and moves are secchi:: rules.
//
// Placing sets the slot's figure up with the item (_start_set) rather than previewing and
// committing it: a figure that had been moved kept its old pending choice, and previewing the
// same item again toggled that choice off and saved an empty slot under a shown item.
class KisekaePop : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "KisekaePop";
  static constexpr int TAB_PLANT = 1;
  static constexpr int TAB_OBJECT = 2;
  static constexpr int TAB_SKIN = 3;
  static constexpr int TAB_CLOSE = 4;
  static constexpr int CLOSE_SAVE = 1;
  static constexpr int MAX_CHOICE = 5;
  static constexpr int MAX_CHOICES_PLANT_FLOWER = 8;
  static constexpr int MAX_CHOICES_PLANT_WOOD = 2;
  static constexpr int MAX_CHOICES_OBJ = 10;
  static constexpr int MAX_CHOICES_SKIN = 3;
  static constexpr int SKIN_COUNT = 15;
  static constexpr double PRESS_LIMIT_MS = 200;
  using SlotHandler = std::function<void(int slot)>;

  KisekaePop();
  ~KisekaePop() override;

  // The holder behind the bottle into which the background is drawn (set by the screen).
  std::shared_ptr<rt::DisplayObjectContainer> back;

  void _set_without_anime();
  void _set(const std::shared_ptr<TerrariumALL>& terrarium, SlotHandler pull, SlotHandler move);
  int _play_loop();
  void _toClose();
  void _close_set();

  // The bottle side.
  void _secchi_saving();
  void _tab_reload_to_obj_plant();
  void backMoveRejectButton();
  void pos_vis_blanc_for_flower(bool visible);
  void pos_vis_blanc_for_wood(bool visible);

  // The background picture of whole number n (1..15; anything else draws background 1), centred
  // on its origin: a library bitmap of that name, or its vector art drawn into a picture.
  static std::shared_ptr<rt::DisplayObject> backgroundPicture(int n);
  static std::string backgroundName(int n);

  // State, by the names the screen and the tests read.
  int free_bottle_no = 0;
  std::vector<int> sorting_flower_list, sorting_wood_list, sorting_obj_list;
  int tabStat = 0;
  int my_tab_no = 0;
  int mySelect_group = 0, mySelect_no = 0;
  int closeFlg = 0;
  int secchi_flg = 0;
  int mySecchi = 0;
  int mySelect_shoji_no = 0;
  bool isPutAnimation = false;
  int animationNo = 0;
  int shownSkin = 0;  // the background drawn last

  // Parts, for the screen and the tests.
  std::shared_ptr<rt::MovieClip> icon(int row, int column) const;
  std::shared_ptr<rt::MovieClip> tabButton(int tab) const;
  const std::shared_ptr<rt::MovieClip>& toReject() const { return toReject_; }
  bool rejectShown() const { return rejectShown_; }
  const std::shared_ptr<rt::MovieClip>& noBlankAlert() const { return noBlankAlert_; }
  MyScroll* scroll() const { return scroll_.get(); }
  // The slots as the figures show them.
  secchi::Slots slots() const;

 protected:
  void onConstruct() override;

 private:
  std::shared_ptr<Main> app() const { return main_.lock(); }
  std::shared_ptr<MyClickManager> clicks() const;
  void playSE(const char* id) const;

  // Tabs and lists.
  void _tab_change_flg_on(int tab);
  void _tab_change(bool withSound);
  void closeOpenTab();
  void openTab(int tab);
  void readLayout();
  void buildRows(int tab);
  std::shared_ptr<rt::MovieClip> addRow(int row, double y);
  void addHeading(int frame, double y);
  void showIcon(const std::shared_ptr<rt::MovieClip>& ic, int kind, int entry, int row, int col);
  void hideHighlight();
  void _toSelect_obj_plant_down(rt::MouseEvent& e);
  void _toSelect_obj_plant_up(int row, int col);
  void _toSelect_skin(int row, int col);
  void drawBackground(int n);
  secchi::Item itemOf(int row, int col) const;

  // The bottle side.
  void _shoji_bottle_update();
  void armPlacing(const secchi::Item& item);
  void _toSecchi(int slot);
  void _toSelect_obj_plant_field(int slot);
  void onSameOrnament();
  void _toReject();
  void cancelSelectedPlant();
  void deselectPlaced();
  void registerMarkersForPlacing();
  void markersTakeTaps(bool take);
  void figuresTakeTaps(bool take);
  void figureTakesTaps(int slot, bool take);
  void hideAllMarkers();
  void showMarkersFor(int kind);
  void rejectShow(int face);
  void rejectHide();
  void endPutAnimation();
  std::shared_ptr<OrnamentBase> figure(int slot) const;
  std::shared_ptr<KitPos> marker(int slot) const;

  std::weak_ptr<Main> main_;
  std::weak_ptr<TerrariumALL> terrarium_;
  SlotHandler pull_, move_;
  std::shared_ptr<rt::MovieClip> under_, body_, tabPages_, logo_, toReject_, noBlankAlert_;
  std::shared_ptr<rt::MovieClip> container_;
  std::shared_ptr<rt::DisplayObject> masker_, sign_, depthArea_;
  double containerStartY_ = 0;
  bool layoutRead_ = false;
  double rowX_ = 0, firstRowY_ = 0, pitch_ = 100, headingX_ = 0, headingY_ = 0, headingGap_ = 40;
  std::vector<std::shared_ptr<rt::MovieClip>> rows_;  // by row number, element 0 empty
  std::unique_ptr<MyScroll> scroll_;
  bool tabChangePending_ = false;
  std::weak_ptr<rt::MovieClip> lastSelectedAnime;
  int lastSkinRow_ = 0, lastSkinCol_ = 0;
  double pressTime_ = -1e18;
  secchi::Placing placing_;
  std::shared_ptr<rt::MovieClip> ornamentFlashAnime_;
  std::shared_ptr<PutAnimeForPlant> putAnimeForPlant_;
  std::shared_ptr<ObjSecchiEffect> putAnimeForObj_;
  std::weak_ptr<rt::MovieClip> putAnimation_;
  bool editing_ = false;
  bool rejectShown_ = false;
};
