#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/SceneBase.h"
#include "growing/GameSceneRules.h"
#include "platform/display/Point.h"

class AsobiPop;
class CellMenu;
class DougaFlow;
class DougaPop;
class Footer;
class GoReviewPop;
class GrowStartPop;
class Header;
class HouchiPop;
class KeepUpPop;
class KirifukiAnim;
class KirifukiMC;
class ManualGSummaryPop;
class MyMultiDraggable;
class NoCatalogPop;
class OptionPop;
class OrderListManager;
class OrnamentBase;
class PlantSeicho;
class PopUpBase;
class PopRankUp;
class TerrariumAnime;
class TerrariumMain;

// The growing screen: the growing order's bottle on a pan-and-pinch view, the sprayer, the
// spirits, the growth-ready bell and card, the rank-up staging, the completion photo and the
// main screen's dialogs, between the top and bottom bars.
//
// Taps only record what is wanted (a dialog, a slot to show, a spray); the frame step acts on
// the records in one fixed order (play_loop lists it). At most one dialog is open: a request is
// taken in step 14 of the frame (in the same frame when made inside the frame step, else in the
// next), dropped when a dialog is open or when the view reports a pinch in that frame; the open
// dialog is polled every frame in step 10, instead of the rank-up loop; its close callback
// clears the record. Every callback the screen hands out is bound to a token that _remove
// revokes, so nothing reaches a screen that was left.
//
// What it stores: the save point on leaving, on suspend and after a watched video; the rank and
// the unlocked rewards at a rank-up; the tutorial stage at the end of the first put-down.
class GameScene : public SceneBase {
 public:
  static constexpr const char* SCENE_NAME = "GameScene";

  // Dialog codes.
  static constexpr int POPUP_NONE = 0;
  static constexpr int POPUP_RANKUP = 2;
  static constexpr int POPUP_KIRIFUKI_RANKUP = 3;  // reserved
  static constexpr int POPUP_DOUGA_OPEN = 5;
  static constexpr int POPUP_DOUGA_START = 6;
  static constexpr int POPUP_DOUGA_END = 7;
  static constexpr int POPUP_ASOBIKATA = 8;
  static constexpr int POPUP_HOUCHI = 9;     // reserved
  static constexpr int POPUP_KIRIFUKI = 10;  // reserved
  static constexpr int POPUP_OPTION = 11;
  static constexpr int POPUP_REVIEW = 12;
  static constexpr int POPUP_REWARD = 13;  // reserved
  static constexpr int POPUP_FINAL_FLASH = 14;
  static constexpr int POPUP_NO_CATALOG = 15;
  static constexpr int POPUP_SUMMARY = 16;
  static constexpr int POPUP_KEEP_UP = 17;

  // Growth modes.
  static constexpr int NO_SEICHO = gamescene_rules::NO_SEICHO;
  static constexpr int START_SEICHO = gamescene_rules::START_SEICHO;
  static constexpr int SEICHO_TAIKI = gamescene_rules::SEICHO_TAIKI;
  static constexpr int START_SEICHO2 = gamescene_rules::START_SEICHO2;
  static constexpr int FINISH_SEICHO = gamescene_rules::FINISH_SEICHO;
  static constexpr int PUT_ANIMATION = gamescene_rules::PUT_ANIMATION;

  static constexpr double TERRARIUM_SCALE_MIN = 1;
  static constexpr double TERRARIUM_SCALE_MAX = 2.5;
  static constexpr double RANK_UP_SCALE = 1.5;
  static constexpr int PUT_SOUND_FRAME = 7;
  static constexpr int SHUTTER_FRAME = 10;

  GameScene();
  ~GameScene() override;

  void _start() override;
  void play_loop(rt::Event& e) override;
  void _remove() override;
  void _delete() override;
  void _taiki() override;
  void _fukki() override;
  void _chudan() override;
  void _active() override;

  void _houchi_keisan();
  void updateTicketCount();

  // ---- the frame's parts, in their order (public for tests) ----
  void putDownEndStep();            // 1
  void sprayOverlayStep();          // 2
  void footerRefusalStep();         // 3
  void sprayButtonStep();           // 4
  int spiritsStep();                // 5
  void bottleEffectsStep();         // 6
  void clockStep();                 // 7
  void headerStep(bool force);      // 8
  double sprayerStep();             // 9
  void _popup_loop(double t);       // 10, with a dialog open
  void _rank_up_loop();             // 10, without
  void seicho_play_loop();          // 11
  void _cell_menu_and_zoom_loop();  // 12
  void dropPlayerRequest();         // 13, on a pinch
  void _summon_popup();             // 14

  // ---- taps (as the registry calls them) ----
  void _MEvent_kirifuki();
  void _MEvent_douga();
  void _MEvent_asobikata();
  void _MEvent_option();
  void _MEvent_figure(int slot);
  void _MEvent_back();
  void _MEvent_bell();
  void _MEvent_complete();
  void _popup_close_function();

  // ---- camera ----
  void bottleZoomDefault();
  void _bottle_zoom(double scale);
  void setMoveAssist(double scale);
  void closeCellMenu();

  // ---- growth mode and rank-up ----
  void startSeichoTaikiMode();
  void startRapidSeichoTaikiMode();
  void startSeicho();
  void finishSeichoMode();
  void startRankUpStaging(int slot);
  void applyNewRank();

  // ---- state (the names of the screen's own fields) ----
  int _click_flg = 0;
  int _popup_flg = POPUP_NONE;
  int _kirifuki_flg = 0;
  int cell_open_flg = 0;
  int cell_get_no = 0;
  int _alpha_reverse = 0;
  gamescene_rules::Camera camera;
  int seichoModeStatus = NO_SEICHO;
  int passedSeichoModeTime = 0;
  double defaultKirifukisPositonY = 0;
  double defaultHeaderPositionY = 0;
  double defaultFooterPositionY = 0;
  bool isMax = false;
  int rank_up_zoom_no = 0;
  int rank_up_zoom_flg = 0;
  int rank_up_zoom_cnt = 0;
  // The summary panel of the first put-down is due: it waits for no other dialog to be open and
  // is not dropped by a pinch, so a first-time player always gets it.
  bool summaryDue_ = false;

  // ---- pieces ----
  std::shared_ptr<rt::MovieClip> zoomMc, back, decreasePoint, kirakira, _button, notice, _bell;
  std::shared_ptr<rt::MovieClip> seichou_test, completeButton, noBottlePop, takePictureMC;
  std::shared_ptr<rt::MovieClip> tutorialPop;
  std::shared_ptr<TerrariumMain> _terarium;
  std::shared_ptr<TerrariumAnime> _terrariumAnime;
  std::shared_ptr<KirifukiAnim> _kirifukiAnim;
  std::shared_ptr<KirifukiMC> kirifukiMC;
  std::shared_ptr<rt::DisplayObject> toKirihuki;
  std::shared_ptr<Header> header;
  std::shared_ptr<Footer> footer;
  std::shared_ptr<CellMenu> cellMenu;
  std::shared_ptr<PopRankUp> popRankUp;
  std::shared_ptr<DougaPop> toDouga;
  std::shared_ptr<KeepUpPop> toKeepUp;
  std::shared_ptr<NoCatalogPop> noCatalogPop;
  std::shared_ptr<AsobiPop> toAsobikata;
  std::shared_ptr<OptionPop> toOption;
  std::shared_ptr<GoReviewPop> toGoReview;
  std::shared_ptr<HouchiPop> toHouchi;  // in the layout, never opened
  std::shared_ptr<ManualGSummaryPop> summyPop;
  std::shared_ptr<OrnamentBase> ornament_copy;
  std::shared_ptr<MyMultiDraggable> multiDraggable;
  std::unique_ptr<PlantSeicho> plant_seichou;
  std::unique_ptr<GrowStartPop> growStartPop;
  std::unique_ptr<OrderListManager> listManager;
  std::unique_ptr<DougaFlow> douga;

  int orderNo() const { return order_; }
  // The number of times the screen asked the switcher for another screen.
  int sceneChanges() const { return sceneChanges_; }

 protected:
  void onConstruct() override;

 private:
  void construct();
  void setUpStateAndTaps();
  void registerTaps();
  void showCompletedLook(bool appearing);
  void openDialog(int code);
  // The dialog of a code that only opens, steps by its own poll and closes; null for the others.
  std::shared_ptr<PopUpBase> plainDialog(int code) const;
  void stepCamera();
  void startCamera(const rt::Point& target, const rt::Point& goal, double scale);
  void onTakePictureLoop();
  void putDownEnd();
  void stagingStep();
  void rankUpDialogStep();
  double screenHeightOfCopy() const;
  // Every sound of the screen goes through the dialogs' sound front.
  static void playSE(const std::string& id);
  // Wraps a callback so that it does nothing once the screen was left.
  std::function<void()> guarded(std::function<void(GameScene&)> fn);
  template <class Event>
  std::function<void(Event&)> guardedTap(std::function<void(GameScene&)> fn);

  std::shared_ptr<bool> alive_;
  bool built_ = false;
  bool removed_ = false;
  int order_ = 0;
  int sceneChanges_ = 0;
  int framesSinceSuspend_ = 0;
};
