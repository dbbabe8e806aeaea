#include "catalog/CatalogScene.h"

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/SoundMaster.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

CatalogScene::CatalogScene() : IFScene(SCENE_NAME) {
  setName(SCENE_NAME);
  main_ = Main::getInstance();
}

CatalogScene::~CatalogScene() = default;

void CatalogScene::_start() {
  hookFrame();
  auto m = main_.lock();
  if (!m) return;
  if (m->ad_fotter) m->ad_fotter->_start();
}

void CatalogScene::play_loop(rt::Event&) {
  if (auto m = main_.lock(); m && m->statusManager) m->statusManager->_play_loop();
}

void CatalogScene::_remove() {
  unhookFrame();
  auto m = main_.lock();
  if (!m) return;
  if (m->myClickManager) m->myClickManager->removeEventListenerAll(shared_from_this());
  if (m->adManager) m->adManager->_adStopAll();
  if (m->saveData) m->saveData->_common_save_and_flush();
  if (m->pro) m->pro->increaseTama();
}

void CatalogScene::_delete() {
  main_.reset();
}

void CatalogScene::_taiki() {
  unhookFrame();
  if (auto m = main_.lock(); m && m->adManager) m->adManager->_adStopAll();
}

void CatalogScene::_fukki() {
  hookFrame();
  if (auto m = main_.lock(); m && m->ad_fotter) m->ad_fotter->_start();
}

void CatalogScene::_chudan() {
  if (auto m = main_.lock(); m && m->saveData) m->saveData->_common_save_and_flush();
}

void CatalogScene::_active() {
  if (auto m = main_.lock(); m && m->statusManager) m->statusManager->_houchi_get_money();
}
