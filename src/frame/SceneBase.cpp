/*
 * Carries out the default screen lifecycle, with the optional steps switched by the flags in
 * steps_. Each helper that needs the application object locks it afresh and checks the manager it
 * uses, so a missing one turns that step into a no-op. _remove has to run before _delete, which
 * drops the reference those helpers depend on.
 */
#include "frame/SceneBase.h"

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

SceneBase::SceneBase(const char* sceneName, Steps steps) : IFScene(sceneName), steps_(steps) {
  setName(sceneName);
  main_ = Main::getInstance();
}

SceneBase::~SceneBase() = default;

void SceneBase::_start() {
  hookFrame();
  if (steps_.catchesUpTimeAway) catchUpTimeAway();
  if (steps_.runsFooterBanner) startFooterBanner();
}

void SceneBase::play_loop(rt::Event&) {
  if (steps_.ticksClock) tickClock();
}

void SceneBase::_remove() {
  detach();
  // Saving comes after detach, so the record is written once this screen's frame step and taps are
  // off.
  if (steps_.savesOnLeave) savePoint();
}

void SceneBase::_delete() {
  main_.reset();
}

// Tap registrations stay in place here, unlike in detach, so _fukki has none to restore.
void SceneBase::_taiki() {
  unhookFrame();
  stopAds();
}

void SceneBase::_fukki() {
  hookFrame();
  if (steps_.runsFooterBanner) startFooterBanner();
}

void SceneBase::_chudan() {
  if (steps_.savesOnSuspend) savePoint();
}

void SceneBase::_active() {
  if (steps_.catchesUpTimeAway) catchUpTimeAway();
}

void SceneBase::detach() {
  unhookFrame();
  dropTaps();
  stopAds();
}

void SceneBase::dropTaps() {
  // shared_from_this needs a living owner, so this must not be called from a constructor or
  // destructor.
  if (auto m = main(); m && m->myClickManager)
    m->myClickManager->removeEventListenerAll(shared_from_this());
}

void SceneBase::stopAds() {
  if (auto m = main(); m && m->adManager) m->adManager->_adStopAll();
}

void SceneBase::startFooterBanner() {
  if (auto m = main(); m && m->ad_fotter) m->ad_fotter->_start();
}

void SceneBase::savePoint() {
  if (auto m = main(); m && m->saveData) m->saveData->_common_save_and_flush();
}

void SceneBase::catchUpTimeAway() {
  auto m = main();
  if (!m || !m->statusManager) return;
  m->statusManager->_houchi_get_money();
  m->statusManager->_time_reset();
}

void SceneBase::tickClock() {
  if (auto m = main(); m && m->statusManager) m->statusManager->_play_loop();
}
