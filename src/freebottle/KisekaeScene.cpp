#include "freebottle/KisekaeScene.h"

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/SoundMaster.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

KisekaeScene::KisekaeScene() : IFScene(SCENE_NAME) {
  setName(SCENE_NAME);
  main_ = Main::getInstance();
}

KisekaeScene::~KisekaeScene() = default;

void KisekaeScene::_start() {
  hookFrame();
  auto m = main_.lock();
  if (!m) return;
  if (m->ad_fotter) m->ad_fotter->_start();
}

void KisekaeScene::play_loop(rt::Event&) {}

void KisekaeScene::_remove() {
  unhookFrame();
  auto m = main_.lock();
  if (!m) return;
  if (m->myClickManager) m->myClickManager->removeEventListenerAll(shared_from_this());
  if (m->adManager) m->adManager->_adStopAll();
}

void KisekaeScene::_delete() {
  main_.reset();
}

void KisekaeScene::_taiki() {
  unhookFrame();
  if (auto m = main_.lock(); m && m->adManager) m->adManager->_adStopAll();
}

void KisekaeScene::_fukki() {
  hookFrame();
  if (auto m = main_.lock(); m && m->ad_fotter) m->ad_fotter->_start();
}

void KisekaeScene::_chudan() {}

void KisekaeScene::_active() {}
