#pragma once

#include <memory>

#include "frame/SceneBase.h"
#include "frame/SceneNames.h"
#include "freebottle/MoveAssist.h"
#include "platform/display/MouseEvent.h"

class Footer;
class Header;
class KisekaePop;
class KisekaeUIGroup;
class CellMenu;
class MyMultiDraggable;
class OrnamentBase;
class TerrariumALL;

// The dress-up screen, pushed over the album for one free bottle (selectFreeBottleNo) in view
// or edit mode (isViewForFreeBottle).
//
// View mode: the bottle on a pan-and-pinch view; a tapped figure lights up, glides under its
// name label and the label shows; back returns to the album, share sends the bottle's picture.
// The mode button switches to edit mode: the view glides to the edit framing and the edit panel
// (KisekaePop) opens. The mode button then ends editing: the ten slots are written, the bottle
// kind stored, and the screen returns to the album with the interstitial allowed.
//
// While editing, back and share are disabled, so the only way back is the save; a screen left
// another way (a resume after a long absence, a suspend) flushes the bottle's store first, so
// moves and removals are never dropped silently. Share draws the bottle as it stands now, not a
// picture taken before this visit.
class KisekaeScene : public SceneBase {
 public:
  static constexpr const char* SCENE_NAME = SceneNames::KISEKAE;
  static constexpr int GAME_NORMAL = 1;
  static constexpr int GAME_KISEKAE = 2;
  static constexpr int GAME_TO_NORMAL = 3;
  static constexpr int GAME_TO_KISEKAE = 4;
  static constexpr int MODE_CHANGE_TIME = 4;
  static constexpr double HEADER_FOOTER_MOVE_DISTANCE = 250;
  static constexpr double TERRARIUM_SCALE_MIN = 1;
  static constexpr double TERRARIUM_SCALE_MAX = 2.5;
  static constexpr double LABEL_X = 320, LABEL_Y = 371;
  static constexpr double LABEL_GAP = 6;
  static constexpr double EDIT_X = 320, EDIT_Y = 720, EDIT_SCALE = 1.3;

  KisekaeScene();
  ~KisekaeScene() override;

  void _start() override;
  void play_loop(rt::Event& e) override;
  void _remove() override;
  void _delete() override;
  void _fukki() override;
  void _chudan() override;
  void _active() override {}

  // The edit panel's callbacks.
  void _plant_pull(int slot);
  void _plant_move(int slot);

  // State, by the names the tests read.
  int gameStat = 0;
  int bottle_no = 0;
  bool isViewMode = false;
  int cell_open_flg = 0;
  int cell_get_no = 0;
  int move_header_footer_loop_num = 0;
  int _move_no = 0;
  MoveAssist assist;

  const std::shared_ptr<TerrariumALL>& terrarium() const { return _terrarium; }
  const std::shared_ptr<KisekaePop>& kisekae() const { return kisekae_; }
  KisekaeUIGroup* uiGroup() const { return uiGroup_.get(); }
  const std::shared_ptr<MyMultiDraggable>& panView() const { return pan_; }
  const std::shared_ptr<CellMenu>& cellMenu() const { return cellMenu_; }
  std::shared_ptr<rt::DisplayObjectContainer> back() const { return back_; }

  // The bottle as it stands now (background and bottle), as share sends it.
  std::shared_ptr<rt::BitmapData> sharePicture();

 protected:
  void onConstruct() override;

 private:
  void _mouse_event_add_normal();
  void dropSlotTaps();
  void _toOpenMinipop(int slot);
  void _MEvent_toKisekae();
  void _toMove(int target);
  void _cell_menu_and_zoom_loop();
  void _cell_close();
  void setMoveAssist();
  void _bottle_zoom(double scale);
  void zoomLoop();
  void closeSave();
  void onBack();
  void onShare();
  void flushBottleIfEditing();
  bool editing() const { return gameStat == GAME_KISEKAE || gameStat == GAME_TO_KISEKAE; }

  std::shared_ptr<TerrariumALL> _terrarium;
  std::shared_ptr<rt::MovieClip> zoomMc_;
  std::shared_ptr<rt::DisplayObjectContainer> back_;
  std::shared_ptr<KisekaePop> kisekae_;
  std::unique_ptr<KisekaeUIGroup> uiGroup_;
  std::shared_ptr<CellMenu> cellMenu_;
  std::shared_ptr<Header> header_;
  std::shared_ptr<Footer> footer_;
  std::shared_ptr<MyMultiDraggable> pan_;
  std::shared_ptr<OrnamentBase> ornament_copy;
  double copyAlpha_ = 1, copyStep_ = -0.05;
  bool saved_ = false;
};
