// The growing screen's input side: taps, the item label, the camera and the dialog queue.
#include <algorithm>

#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/MyMultiDraggable.h"
#include "frame/MyUtil.h"
#include "frame/PopUpBase.h"
#include "frame/SoundMaster.h"
#include "growing/AsobiPop.h"
#include "growing/CellMenu.h"
#include "growing/ClipUtil.h"
#include "growing/DougaFlow.h"
#include "growing/DougaPop.h"
#include "growing/GameScene.h"
#include "growing/GoReviewPop.h"
#include "growing/KeepUpPop.h"
#include "growing/KirifukiAnim.h"
#include "growing/KirifukiMC.h"
#include "growing/ManualGSummaryPop.h"
#include "growing/NoCatalogPop.h"
#include "growing/OptionPop.h"
#include "growing/OrnamentBase.h"
#include "growing/PopRankUp.h"
#include "growing/TerrariumALL.h"
#include "growing/TerrariumMain.h"
#include "platform/display/Stage.h"
#include "platform/display/Symbol.h"
#include "state/MyFileObject.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

// The video dialog's records are the flow's.
static_assert(GameScene::POPUP_DOUGA_OPEN == DougaFlow::RECORD_OPEN &&
              GameScene::POPUP_DOUGA_START == DougaFlow::RECORD_PLAYING &&
              GameScene::POPUP_DOUGA_END == DougaFlow::RECORD_REWARD);

namespace {

// Stage points the camera carries its target to: bottleZoomDefault uses the first when it returns
// to scale 1, and _bottle_zoom uses the second at the scale its caller passes.
constexpr rt::Point kDefaultGoal{330, 767};
constexpr rt::Point kRankUpGoal{320, 920};
constexpr double kLabelX = 320;
constexpr double kLabelY = 371;

}  // namespace

// ---- taps ------------------------------------------------------------------------------------

void GameScene::_MEvent_kirifuki() {
  auto m = main();
  if (!m || !m->statusManager || !kirifukiMC) return;
  // At the maximum wet time the tap ends here silently. The refusal sound below is only for a
  // sprayer that returns false.
  if (m->statusManager->isMaxWetTime()) return;
  if (kirifukiMC->_kirifuki(m->statusManager->_get_loop_timer())) {
    _kirifuki_flg = 1;
    if (_kirifukiAnim) _kirifukiAnim->_set();
    closeCellMenu();
    _terarium->_kirifuki_set();
  } else {
    playSE(SoundMaster::SE_KIRIFUKI_KARA);
  }
}

// _click_flg holds a single request, so a later accepted tap before _summon_popup runs overwrites
// this one. While a dialog is open the tap is ignored without a sound.
void GameScene::_MEvent_douga() {
  if (_popup_flg != POPUP_NONE) return;
  _click_flg = POPUP_DOUGA_OPEN;
  playSE(SoundMaster::SE_GAMEN_MOVE);
}

void GameScene::_MEvent_asobikata() {
  if (_popup_flg != POPUP_NONE) return;
  _click_flg = POPUP_ASOBIKATA;
  playSE(SoundMaster::SE_GAMEN_MOVE);
}

void GameScene::_MEvent_option() {
  if (_popup_flg != POPUP_NONE) return;
  _click_flg = POPUP_OPTION;
  playSE(SoundMaster::SE_GAMEN_MOVE);
}

void GameScene::_MEvent_figure(int slot) {
  // Slot 0 is refused because cell_get_no uses 0 for "no figure". With 11 entries in _secchi_mc,
  // slots 1 to 10 pass. _cell_menu_and_zoom_loop indexes with the recorded slot without checking
  // it again, so this check must stay ahead of the record.
  if (slot < 1 || static_cast<size_t>(slot) >= _terarium->_secchi_mc.size()) return;
  auto& figure = _terarium->_secchi_mc[static_cast<size_t>(slot)];
  if (!figure || figure->myShurui == OrnamentBase::FRAME_NONE) return;
  cell_get_no = slot;
  cell_open_flg = 1;
}

void GameScene::_MEvent_back() {
  closeCellMenu();
}

void GameScene::_MEvent_bell() {
  playSE(SoundMaster::SE_BELL);
  if (_bell) _bell->gotoAndPlay(2);
  bottleZoomDefault();
}

void GameScene::_MEvent_complete() {
  // The button stays until the photo opens: a request dropped by a pinch or by another
  // request leaves it there to be tapped again.
  if (_popup_flg != POPUP_NONE) return;
  _click_flg = POPUP_FINAL_FLASH;
}

// ---- dialog queue ----------------------------------------------------------------------------

void GameScene::_popup_close_function() {
  // A second close of the same dialog stops here, so it can't start the camera again. Only the
  // rank-up dialog sends the view back to the default position on closing.
  if (_popup_flg == POPUP_NONE) return;
  if (_popup_flg == POPUP_RANKUP) bottleZoomDefault();
  _popup_flg = POPUP_NONE;
}

void GameScene::dropPlayerRequest() {
  _click_flg = 0;
}

void GameScene::_summon_popup() {
  // The request is taken and cleared before any check, so one that can't open now is lost, not
  // kept for a later frame. The label is closed in every case: a call with nothing pending would
  // still close an open label.
  const int code = _click_flg;
  _click_flg = 0;
  closeCellMenu();
  if (_popup_flg != POPUP_NONE) return;
  if (summaryDue_) {
    summaryDue_ = false;
    openDialog(POPUP_SUMMARY);
    return;  // a player's request of the same frame is dropped as when any dialog is open
  }
  if (code != 0) openDialog(code);
}

// openDialog and _popup_loop both look the dialog up here, so the one that was opened is the one
// that gets polled. A code added here must also be listed in the poll's cases, or its record is
// cleared there at once.
std::shared_ptr<PopUpBase> GameScene::plainDialog(int code) const {
  switch (code) {
    case POPUP_ASOBIKATA:
      return toAsobikata;
    case POPUP_OPTION:
      return toOption;
    case POPUP_REVIEW:
      return toGoReview;
    case POPUP_NO_CATALOG:
      return noCatalogPop;
    case POPUP_KEEP_UP:
      return toKeepUp;
    default:
      return nullptr;
  }
}

void GameScene::openDialog(int code) {
  auto close = guarded([](GameScene& s) { s._popup_close_function(); });
  auto front = [this](const std::shared_ptr<rt::DisplayObject>& d) {
    if (d && d->parent().get() == this) setChildIndex(d, numChildren() - 1);
  };
  // Returns false for a missing dialog so that the caller leaves _popup_flg alone. A record set
  // for one would block the queue, because _popup_loop skips a null dialog without clearing its
  // record.
  auto open = [&](const std::shared_ptr<PopUpBase>& d) {
    if (!d) return false;
    d->_set(close);
    front(d);
    return true;
  };
  auto m = main();
  switch (code) {
    case POPUP_RANKUP: {
      // The record is set even when no panel opens, so rankUpDialogStep still runs. With a stored
      // level of PLANT_RANK_MAX - 1, newRank equals the maximum and popRankUp stays closed.
      _popup_flg = POPUP_RANKUP;
      const int newRank = m && m->saveData ? m->saveData->order_lv_load() + 1 : 0;
      if (newRank < Main::PLANT_RANK_MAX) open(popRankUp);
      return;
    }
    case POPUP_DOUGA_OPEN:
      if (!douga) return;
      // Set before the flow opens, so that a close called from inside open() finds a record to
      // clear.
      _popup_flg = POPUP_DOUGA_OPEN;
      douga->open(close);
      return;
    case POPUP_ASOBIKATA:
    case POPUP_OPTION:
    case POPUP_NO_CATALOG:
    case POPUP_KEEP_UP:
      if (open(plainDialog(code))) _popup_flg = code;
      return;
    case POPUP_FINAL_FLASH: {
      bottleZoomDefault();
      _popup_flg = POPUP_FINAL_FLASH;
      if (completeButton) completeButton->setVisible(false);
      takePictureMC = rt::symbols().instantiateAs<rt::MovieClip>("TakePicture");
      if (!takePictureMC) return;
      takePictureMC->setName("takePictureMC");
      addChild(takePictureMC);
      rt::Rectangle b = takePictureMC->getBounds();
      // Placed from the clip's own size, with y raised by 100: bounds of 640 by 1136 give (320,
      // 468).
      takePictureMC->setX(b.width / 2);
      takePictureMC->setY(b.height / 2 - 100);
      cliputil::takeNoTaps(takePictureMC);
      takePictureMC->gotoAndPlay(2);
      return;
    }
    case POPUP_SUMMARY:
      summyPop = std::make_shared<ManualGSummaryPop>();
      summyPop->initialize();
      summyPop->setName("summyPop");
      addChild(summyPop);
      summyPop->_set(close);
      _popup_flg = POPUP_SUMMARY;
      return;
    default:
      return;  // reserved codes are never opened here
  }
}

void GameScene::_popup_loop(double) {
  switch (_popup_flg) {
    case POPUP_RANKUP:
      rankUpDialogStep();
      return;
    case POPUP_DOUGA_OPEN:
    case POPUP_DOUGA_START:
    case POPUP_DOUGA_END: {
      if (!douga) {
        _popup_flg = POPUP_NONE;
        return;
      }
      // step() may run the close callback, which is why the record is tested again before it is
      // copied from the flow. The keep-up request goes through the normal queue and opens only if
      // _popup_flg has been cleared by the time _summon_popup takes it.
      const int r = douga->step();
      if (r == DougaPop::FLG_CLOSE_KEEP) _click_flg = POPUP_KEEP_UP;
      // The record follows the flow: the video plays (6), its reward view is up (7); the
      // close callback clears it whenever the dialog is parked.
      if (_popup_flg != POPUP_NONE) _popup_flg = douga->record();
      return;
    }
    case POPUP_ASOBIKATA:
    case POPUP_OPTION:
    case POPUP_REVIEW:
    case POPUP_NO_CATALOG:
    case POPUP_KEEP_UP:
      if (auto d = plainDialog(_popup_flg)) d->_play_loop_flg();
      return;
    case POPUP_FINAL_FLASH:
      onTakePictureLoop();
      return;
    case POPUP_SUMMARY: {
      // A missing panel counts as finished, so the record can't get stuck. The panel is built anew
      // at each opening, so it is detached and released here; the close callback clears only the
      // record.
      const int r = summyPop ? summyPop->_play_loop_flg() : 1;
      if (r == 1) {
        auto m = main();
        if (tutorialPop && m && m->saveData && m->saveData->isTutorialWetPop())
          tutorialPop->setVisible(true);
        if (summyPop && summyPop->parent()) summyPop->parent()->removeChild(summyPop);
        summyPop.reset();
        _popup_flg = POPUP_NONE;
      }
      return;
    }
    default:
      _popup_flg = POPUP_NONE;  // a record nothing steps must not hold the queue
      return;
  }
}

// ---- item label ------------------------------------------------------------------------------

void GameScene::closeCellMenu() {
  // Safe to repeat when nothing is open. It also discards a tapped figure that the frame step
  // hasn't handled yet, since both cell fields return to 0.
  if (ornament_copy) ornament_copy->setVisible(false);
  if (cellMenu) {
    cellMenu->setVisible(false);
    cellMenu->setX(-3000);
    cellMenu->setY(-3000);
    cellMenu->_remove();
  }
  cell_get_no = 0;
  cell_open_flg = 0;
  if (_terarium) _terarium->_kit_pos_vis_plant(false);
}

double GameScene::screenHeightOfCopy() const {
  const double scale = multiDraggable ? multiDraggable->scaleX() : 1;
  // Wood takes its height from a table by rank, in unscaled units, so the view's scale is applied
  // here: an entry of 100 at scale 2 gives 200. Other figures are measured in stage coordinates,
  // which already include the scale. A copy that isn't on the stage gives 0.
  if (ornament_copy->myShurui == OrnamentBase::FRAME_WOOD) {
    int r = std::clamp(ornament_copy->myRank, 0, 5);
    return TerrariumMain::woodCellHs[static_cast<size_t>(r)] * scale;
  }
  auto st = ornament_copy->stage();
  return st ? ornament_copy->getBounds(*st).height : 0;
}

void GameScene::_cell_menu_and_zoom_loop() {
  // 1. The open label's copy blinks.
  if (cell_open_flg == 2 && ornament_copy) {
    // Alpha moves by 0.05 a frame, so a full fade out and back takes about 40 frames.
    double a = ornament_copy->alpha();
    if (_alpha_reverse == 0) {
      a -= 0.05;
      if (a <= 0) _alpha_reverse = 1;
    } else {
      a += 0.05;
      if (a >= 1) _alpha_reverse = 0;
    }
    ornament_copy->setAlpha(a);
  }
  // 2. A tapped figure.
  if (cell_open_flg == 1) {
    auto m = main();
    // cell_open_flg is 0 for closed, 1 for a tap waiting and 2 for an open label. A tap during the
    // rank-up zoom is discarded so that it can't redirect the camera.
    if (rank_up_zoom_flg > 0) {
      cell_get_no = 0;
      cell_open_flg = 0;
    } else if (m && m->statusManager && m->statusManager->_seichou_check()) {
      // Copied first because closeCellMenu resets cell_get_no to 0.
      const int slot = cell_get_no;
      closeCellMenu();
      startRankUpStaging(slot);
    } else {
      auto& figure = _terarium->_secchi_mc[static_cast<size_t>(cell_get_no)];
      if (cellMenu) {
        cellMenu->_set_stat(cell_get_no, figure->myShurui, figure->myNo);
        cellMenu->setX(kLabelX);
        cellMenu->setY(kLabelY);
        cellMenu->setVisible(false);  // until the camera has arrived
        setChildIndex(cellMenu, numChildren() - 1);
      }
      ornament_copy->_start_set(figure->myShurui, figure->myNo);
      ornament_copy->_rank_change(figure->myRank);
      ornament_copy->setVisible(true);
      // The previous label may have closed in mid-fade, so the blink restarts from opaque and
      // fading out.
      ornament_copy->setAlpha(1);
      _alpha_reverse = 0;
      ornament_copy->setX(figure->x());
      ornament_copy->setY(figure->y());
      cell_open_flg = 2;
      // Must follow the copy's setup: setMoveAssist reads its position, kind and rank. Wood is
      // shown at scale 2, everything else at 2.5.
      setMoveAssist(figure->myShurui == OrnamentBase::FRAME_WOOD ? TERRARIUM_SCALE_MAX - 0.5
                                                                 : TERRARIUM_SCALE_MAX);
    }
  }
  // 3. A pan or pinch of the player's own closes the label.
  if (cell_open_flg == 2 && camera.moveAssistFlg == 0 &&
      (multiDraggable->isMove() || multiDraggable->isZoom()))
    closeCellMenu();
  // 4. The camera.
  stepCamera();
}

// ---- camera ----------------------------------------------------------------------------------

void GameScene::startCamera(const rt::Point& target, const rt::Point& goal, double scale) {
  if (!multiDraggable || !zoomMc) return;
  // The steps are worked out from the view's current scale. The target is stored in zoomMc's own
  // coordinates, so it keeps naming the same spot of the picture while the view moves.
  auto steps = gamescene_rules::cameraSteps(target, goal, scale, multiDraggable->scaleX());
  camera.start(steps, zoomMc->globalToLocal(target));
}

void GameScene::stepCamera() {
  switch (camera.tick()) {
    case gamescene_rules::Camera::Tick::Step: {
      auto& v = *multiDraggable;
      v.setX(v.x() + camera.moveX);
      v.setY(v.y() + camera.moveY);
      // Scaling shifts the followed point on screen, so it is measured after the pan and again
      // after the scaling, and the difference is taken back. With the view at x 100 and the point
      // 200 inside it, going from scale 1 to 1.1 moves the point from 300 to 320; x becomes 80 and
      // the point is at 300 again.
      const rt::Point before = zoomMc->localToGlobal(camera.assistLocal);
      const double s = v.scaleX() + camera.moveScale;
      v.setScaleX(s);
      v.setScaleY(s);
      const rt::Point after = zoomMc->localToGlobal(camera.assistLocal);
      v.setX(v.x() - (after.x - before.x));
      v.setY(v.y() - (after.y - before.y));
      return;
    }
    case gamescene_rules::Camera::Tick::Settled:
      // A label closed during the move has cell_open_flg 0 and stays hidden on arrival.
      if (cellMenu && cell_open_flg == 2) cellMenu->setVisible(true);
      return;
    default:
      return;
  }
}

void GameScene::bottleZoomDefault() {
  if (_terarium) startCamera(MyUtil::getGlobalPoint(*_terarium), kDefaultGoal, 1);
  // With the label closed, the camera's arrival at the default view can't reveal it.
  closeCellMenu();
}

void GameScene::_bottle_zoom(double scale) {
  if (_terarium) startCamera(MyUtil::getGlobalPoint(*_terarium), kRankUpGoal, scale);
}

void GameScene::setMoveAssist(double scale) {
  if (!ornament_copy) return;
  // The goal lies below the label's anchor by the figure's height: a copy 120 high is brought to
  // (320, 491).
  const double h = screenHeightOfCopy();
  startCamera(MyUtil::getGlobalPoint(*ornament_copy), {kLabelX, kLabelY + h}, scale);
}
