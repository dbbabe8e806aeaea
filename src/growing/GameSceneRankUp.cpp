// The growing screen's growth side: the growth-ready bell and card, the slides of the growth
// mode, the rank-up staging and the new rank, the first put-down and the completion photo.
#include <algorithm>

#include "frame/Main.h"
#include "frame/MyMultiDraggable.h"
#include "frame/SceneController.h"
#include "frame/SceneNames.h"
#include "frame/SoundMaster.h"
#include "growing/AsobiPop.h"
#include "growing/CellMenu.h"
#include "growing/Footer.h"
#include "growing/GameScene.h"
#include "growing/GoReviewPop.h"
#include "growing/GrowStartPop.h"
#include "growing/Header.h"
#include "growing/KirifukiMC.h"
#include "growing/ManualGSummaryPop.h"
#include "growing/OptionPop.h"
#include "growing/PlantSeicho.h"
#include "growing/PopRankUp.h"
#include "growing/TamaManager.h"
#include "growing/TerrariumAnime.h"
#include "growing/TerrariumMain.h"
#include "platform/device/Log.h"
#include "state/MyFileObject.h"
#include "state/OrderListManager.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

namespace {

constexpr int kZoomFrames = 30;
constexpr int kAnimeFrames = 60;

}  // namespace

// ---- the rank-up loop (step 10 while no dialog is open) ---------------------------------------

void GameScene::_rank_up_loop() {
  // Runs while no dialog is open. A non-zero rank_up_zoom_no means a staging is under way, and
  // then only stagingStep runs in place of the ready check, so no second bell or card can start
  // over it.
  auto m = main();
  if (!m || !m->statusManager || !m->saveData) return;
  // 1. The rank-up bottle.
  if (_terrariumAnime) _terrariumAnime->_play_loop();
  // 2. The card: once its close animation has ended, the staging starts as from slot 2.
  if (growStartPop && growStartPop->play_loop() == 1 && m->statusManager->_seichou_check()) {
    // play_loop gives its 1 on a single call, so the growth check is made on that same call. If it
    // says no, nothing starts here until the card has been shown and closed again.
    startSeicho();
    cell_get_no = 2;
    cell_open_flg = 1;
  }
  if (rank_up_zoom_no == 0) {
    // 3. The growth-ready check, at most once a second.
    const int ready = plant_seichou ? plant_seichou->_seichou_checker_flg() : 0;
    if (ready == PlantSeicho::TIME_ZERO_BELLING_FLG || ready == PlantSeicho::TIME_ZERO_TUCHI_FLG) {
      if (seichou_test) seichou_test->setVisible(false);
      const int level = m->saveData->order_lv_load();
      if (ready == PlantSeicho::TIME_ZERO_TUCHI_FLG) {
        startRapidSeichoTaikiMode();
        header->startBarAnimationForFlashing(level);
        if (growStartPop) growStartPop->startRapidShowAnimation();
      } else {
        bottleZoomDefault();
        playSE(SoundMaster::SE_BELL);
        if (_bell) _bell->gotoAndPlay(2);
        startSeichoTaikiMode();
        header->startBarAnimation(level);
      }
    }
    // The bell path leaves the card to this line, which shows it once the header's bar loop
    // reports 1; the rapid path has already put the card up above.
    if (header->play_loop_for_bar() == 1 && growStartPop) growStartPop->startShowAnimation();
  } else {
    // 4. The staging.
    stagingStep();
  }
}

// The count of 0 becomes -1 in the next stagingStep, so stage 1 runs on that call without a wait.
// slot must not be 0, which _rank_up_loop takes to mean that no staging is running.
void GameScene::startRankUpStaging(int slot) {
  rank_up_zoom_no = slot;
  rank_up_zoom_flg = 1;
  rank_up_zoom_cnt = 0;
}

// Runs one stage each time the countdown runs out. Counting calls from 1, the zoom starts at call
// 1, the plant animation at call 31 and the dialog request at call 91. The count is not set again
// after that, so further calls land in the default case.
void GameScene::stagingStep() {
  auto m = main();
  --rank_up_zoom_cnt;
  if (rank_up_zoom_cnt > 0) return;
  switch (rank_up_zoom_flg) {
    case 1:
      rank_up_zoom_flg = 2;
      rank_up_zoom_cnt = kZoomFrames;
      multiDraggable->_stop();
      _bottle_zoom(RANK_UP_SCALE);
      return;
    case 2: {
      rank_up_zoom_flg = 3;
      rank_up_zoom_cnt = kAnimeFrames;
      // The saved rank is still the old one here, because applyNewRank raises it only after the
      // staging. The animation therefore gets the rank the plant is growing from.
      const int rank = m->saveData->order_lv_load();
      if (_terrariumAnime && m->pro) {
        _terrariumAnime->_set_variable_arr(OrderListManager::forOrder(*m->pro, order_),
                                           Pro::orderSeries(order_), rank);
        _terrariumAnime->startPlantAnime();
        _terrariumAnime->setVisible(true);
      }
      _terarium->current_bottle->setVisible(false);
      return;
    }
    case 3: {
      // One request per staging, even if it should not open at once.
      rank_up_zoom_flg = 4;
      _click_flg = POPUP_RANKUP;
      // The rank about to be reached decides the ending. With a maximum of 5, a saved 3 gives 4
      // and prepares popRankUp, while a saved 4 gives 5 and only plays the completion sound.
      const int next = m->saveData->order_lv_load() + 1;
      if (next >= Main::PLANT_RANK_MAX) {
        playSE(SoundMaster::SE_COMPLETE);
      } else {
        if (popRankUp) popRankUp->_set_rankup();
        playSE(SoundMaster::SE_PLANT_SEICHO_POP);
      }
      return;
    }
    default:
      // Waiting for dialog 2: asked again should the request have been dropped.
      _click_flg = POPUP_RANKUP;
      return;
  }
}

// ---- dialog 2 --------------------------------------------------------------------------------

void GameScene::rankUpDialogStep() {
  auto m = main();
  const int next = m->saveData->order_lv_load() + 1;
  // The final rank has no popRankUp to wait for, so it is applied on the first call. Below it, the
  // old rank stays saved until the dialog's loop returns 1.
  if (next >= Main::PLANT_RANK_MAX) {
    bottleZoomDefault();
    showCompletedLook(true);
    applyNewRank();
    return;
  }
  header->finishBarAnimation();
  if (popRankUp && popRankUp->_play_loop_int() == 1) applyNewRank();
}

// Commits the rank-up and brings the screen back. The new rank must be saved before
// finishSeichoMode, which reads it to decide whether to set isMax. The min keeps an order already
// at the maximum from going past it.
void GameScene::applyNewRank() {
  auto m = main();
  const int rank =
      std::min(m->saveData->order_lv_load() + 1, static_cast<int>(Main::PLANT_RANK_MAX));
  // 1. The new rank.
  m->saveData->order_lv_save(rank);
  // 2. The next rank is announced afresh.
  m->pro->isSeichoAlert = false;
  // 3. Rank 5: the order's rewards are unlocked.
  if (rank == Main::PLANT_RANK_MAX) {
    _popup_flg = POPUP_NONE;
    if (listManager) {
      // Rewards are counted from 1 in both arrays, so each needs rewardCount() + 1 entries and
      // entry 0 is not read.
      for (int i = 1; i <= listManager->rewardCount(); ++i) {
        const int kind = listManager->get_obj_shuruis[static_cast<size_t>(i)];
        const int no = listManager->get_obj_patterns[static_cast<size_t>(i)];
        if (kind == Main::FRAME_PLANT_WOOD)
          m->saveData->sorting_wood_list_save(no);
        else if (kind == Main::FRAME_PLANT_FLOWER)
          m->saveData->sorting_flower_list_save(no);
        else if (kind == Main::FRAME_OBJ)
          m->saveData->sorting_obj_list_save(no);
      }
    }
  }
  // 4. The slide back.
  finishSeichoMode();
  // 5. The main bottle at the new rank.
  if (seichou_test) seichou_test->setVisible(false);
  if (_terrariumAnime) _terrariumAnime->setVisible(false);
  _terarium->current_bottle->setVisible(true);
  _terarium->_rank_up_change();
  // 6. The clock: points for the new rank. They are stored at once beside the new rank, so
  // that a flush before the next save point never pairs the new rank with the old points.
  m->statusManager->_saving();
  m->statusManager->_time_reload(rank);
  m->statusManager->_saving();
  // 7, 8. Ready to check again; the view is the player's again.
  if (plant_seichou) plant_seichou->_fast_reset();
  rank_up_zoom_no = 0;
  rank_up_zoom_flg = 0;
  multiDraggable->_start();
}

// ---- growth mode -----------------------------------------------------------------------------

void GameScene::startSeichoTaikiMode() {
  if (kirifukiMC) {
    kirifukiMC->setMouseEnabled(false);
    kirifukiMC->setMouseChildren(false);
  }
  _terarium->_setRankUpMode(true);
  seichoModeStatus = START_SEICHO;
  passedSeichoModeTime = 0;
  if (growStartPop) growStartPop->showWaiting();
  multiDraggable->_stop();
}

// Jumps to where the panel's slide would have ended. slideStep moves nothing in SEICHO_TAIKI, so
// the panel's offset of 500 px has to be set here.
void GameScene::startRapidSeichoTaikiMode() {
  _terarium->_setRankUpMode(true);
  passedSeichoModeTime = 0;
  seichoModeStatus = SEICHO_TAIKI;
  if (kirifukiMC) kirifukiMC->setY(defaultKirifukisPositonY + gamescene_rules::SLIDE_DISTANCE);
  multiDraggable->_stop();
}

void GameScene::startSeicho() {
  seichoModeStatus = START_SEICHO2;
  passedSeichoModeTime = 0;
  multiDraggable->_stop();
}

void GameScene::finishSeichoMode() {
  auto m = main();
  if (kirifukiMC) {
    kirifukiMC->setMouseEnabled(true);
    kirifukiMC->setMouseChildren(true);
  }
  _terarium->_setRankUpMode(false);
  seichoModeStatus = FINISH_SEICHO;
  passedSeichoModeTime = 0;
  // At the maximum this overrides the false set above: the spirits' taps stay off, and isMax makes
  // the slide back fade them out as well.
  if (m && m->saveData && m->saveData->order_lv_load() >= Main::PLANT_RANK_MAX) {
    if (kirifukiMC) kirifukiMC->setVisible(false);
    isMax = true;
    _terarium->_setRankUpMode(true);
  }
}

// Advances the current slide by one frame and applies the result. An empty optional leaves that
// piece as it is. Rank-up mode is the reverse of the spirits' taps, hence the negation.
void GameScene::seicho_play_loop() {
  if (seichoModeStatus == NO_SEICHO) return;
  auto s = gamescene_rules::slideStep(seichoModeStatus, passedSeichoModeTime, isMax);
  seichoModeStatus = s.mode;
  passedSeichoModeTime = s.t;
  if (s.panel && kirifukiMC) kirifukiMC->setY(defaultKirifukisPositonY + *s.panel);
  if (s.footer) footer->setY(defaultFooterPositionY + *s.footer);
  if (s.header) header->setY(defaultHeaderPositionY + *s.header);
  auto tama = _terarium->tamaManager;
  if (s.spiritAlpha && tama) tama->setAlpha(*s.spiritAlpha);
  if (s.spiritTaps) _terarium->_setRankUpMode(!*s.spiritTaps);
  if (s.restartView) multiDraggable->_start();
  if (s.clearMax) isMax = false;
}

// ---- the first put-down ----------------------------------------------------------------------

void GameScene::putDownEnd() {
  auto m = main();
  m->pro->isPutBottleAnimation = false;
  // The spirits are made visible at alpha 0 so that PUT_ANIMATION can raise it in steps of 0.1.
  // Their taps stay off until that fade ends.
  if (auto tama = _terarium->tamaManager) {
    tama->setVisible(true);
    tama->setAlpha(0);
  }
  seichoModeStatus = PUT_ANIMATION;
  passedSeichoModeTime = 0;
  _terarium->_setRankUpMode(true);
  // Moving the flag from 1 to 2 keeps this from repeating: a later put-down that finds 2 leaves
  // summaryDue_ alone.
  if (m->so && m->so->data.get("tutorial_flg").asInt() == 1) {
    m->so->data.set("tutorial_flg", 2);
    summaryDue_ = true;
    playSE(SoundMaster::SE_HOKAN);
  }
}

// ---- the completion photo --------------------------------------------------------------------

void GameScene::onTakePictureLoop() {
  if (!takePictureMC) {
    _popup_flg = POPUP_NONE;
    return;
  }
  if (takePictureMC->isPlaying()) {
    if (takePictureMC->currentFrame() == SHUTTER_FRAME) playSE(SoundMaster::SE_SHUTTER);
    return;
  }
  auto m = main();
  if (!m || !m->sceneController) return;
  if (m->statusManager) m->statusManager->_nextScene = StatusManager::SCENE_CATALOG;
  if (m->pro) m->pro->isComplete = true;
  if (!m->sceneController->isRegistered(SceneNames::CATALOG)) {
    rt::logError("GameScene", "no catalog screen to move to");
    return;
  }
  ++sceneChanges_;
  m->sceneController->toScene(SceneNames::CATALOG, false);
}
