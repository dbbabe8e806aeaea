#include "frame/StandInScene.h"

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/SoundMaster.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

StandInScene::StandInScene(const char* sceneName, Options options)
    : IFScene(sceneName), options_(options) {
  setName(sceneName);
  main_ = Main::getInstance();
}

StandInScene::~StandInScene() = default;

void StandInScene::catchUpTimeAway() {
  auto m = main_.lock();
  if (!m || !m->statusManager) return;
  m->statusManager->_houchi_get_money();
  m->statusManager->_time_reset();
}

void StandInScene::_start() {
  hookFrame();
  catchUpTimeAway();
  auto m = main_.lock();
  if (!m) return;
  if (options_.playsMainTrack && m->soundMaster) m->soundMaster->playBGM(m->soundMaster->mainBGM());
  if (m->ad_fotter) m->ad_fotter->_start();
}

void StandInScene::play_loop(rt::Event&) {
  if (auto m = main_.lock(); m && m->statusManager) m->statusManager->_play_loop();
}

void StandInScene::_remove() {
  unhookFrame();
  auto m = main_.lock();
  if (!m) return;
  if (m->myClickManager) m->myClickManager->removeEventListenerAll(shared_from_this());
  if (m->adManager) m->adManager->_adStopAll();
  if (m->saveData) m->saveData->_common_save_and_flush();
  if (options_.increasesTama && m->pro) m->pro->increaseTama();
}

void StandInScene::_delete() {
  main_.reset();
}

void StandInScene::_taiki() {
  unhookFrame();
  if (auto m = main_.lock(); m && m->adManager) m->adManager->_adStopAll();
}

void StandInScene::_fukki() {
  hookFrame();
  if (auto m = main_.lock(); m && m->ad_fotter) m->ad_fotter->_start();
}

void StandInScene::_chudan() {
  if (auto m = main_.lock(); m && m->saveData) m->saveData->_common_save_and_flush();
}

void StandInScene::_active() {
  catchUpTimeAway();
}
