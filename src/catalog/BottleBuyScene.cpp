#include "catalog/BottleBuyScene.h"

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/SoundMaster.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

BottleBuyScene::BottleBuyScene() : IFScene(SCENE_NAME) {
  setName(SCENE_NAME);
  main_ = Main::getInstance();
}

BottleBuyScene::~BottleBuyScene() = default;

void BottleBuyScene::_start() {
  hookFrame();
  auto m = main_.lock();
  if (!m) return;
}

void BottleBuyScene::play_loop(rt::Event&) {}

void BottleBuyScene::_remove() {
  unhookFrame();
  auto m = main_.lock();
  if (!m) return;
  if (m->myClickManager) m->myClickManager->removeEventListenerAll(shared_from_this());
  if (m->adManager) m->adManager->_adStopAll();
  if (m->statusManager) m->statusManager->_gameStart();
  if (m->saveData) m->saveData->_common_save_and_flush();
}

void BottleBuyScene::_delete() {
  main_.reset();
}

void BottleBuyScene::_taiki() {
  unhookFrame();
  if (auto m = main_.lock(); m && m->adManager) m->adManager->_adStopAll();
}

void BottleBuyScene::_fukki() {
  hookFrame();
}

void BottleBuyScene::_chudan() {}

void BottleBuyScene::_active() {}
