/*
 * Runs the interstitial's timing and display on two Ad slots. _ini builds the slots and hooks
 * touches and the frame handler, so it must come before anything is shown. From then on play_loop2
 * counts frames while nothing is up and opens the idle form, while _start serves callers from
 * outside. Both end in show, which picks a slot, quiets the other ads and arms the close button;
 * _stop undoes that. The change count, the last-show time and the idle count are shared, and both
 * showing and closing restart them.
 */
#include "ads/BaseInterAdMC.h"

#include <utility>

#include "ads/Ad.h"
#include "ads/AdHost.h"
#include "ads/AdManager.h"
#include "platform/device/Clock.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

BaseInterAdMC::BaseInterAdMC(const std::string& symbol, std::weak_ptr<AdHost> main,
                             std::weak_ptr<AdManager> adManager, std::string url)
    : rt::MovieClip(symbol),
      url(std::move(url)),
      main_(std::move(main)),
      adManager_(std::move(adManager)) {
  lastCMTime = rt::nowSeconds();
}

BaseInterAdMC::~BaseInterAdMC() = default;

int BaseInterAdMC::fps() const {
  auto m = main_.lock();
  return m ? m->adFps() : 20;
}

void BaseInterAdMC::_ini(const std::shared_ptr<rt::DisplayObject>& ad_dummy,
                         const std::shared_ptr<rt::DisplayObject>& close_btn) {
  ad_dummyddd = ad_dummy;
  close_btn_dd = close_btn;
  auto m = main_.lock();
  auto stage = m ? m->adStage() : nullptr;
  const int w = ad_dummy ? static_cast<int>(ad_dummy->width()) : 600;
  const int h = ad_dummy ? static_cast<int>(ad_dummy->height()) : 500;
  ad1 = std::make_shared<Ad>(main_, stage, adManager_, url, 3600, w, h);
  ad2 = std::make_shared<Ad>(main_, stage, adManager_, url, 3600, w, h);
  for (const auto& a : {ad1, ad2}) {
    a->shurui = 1;  // the interstitial's own display must not hide them
    a->_set_position(ad_dummy);
  }
  ad = ad1;
  lastCMTime = rt::nowSeconds();
  kirikaeCntNow = 0;
  if (m) {
    // shared_from_this needs a shared_ptr that already owns the clip, so _ini cannot run from a
    // constructor.
    if (auto root = m->adLayer()) root->addChild(shared_from_this());
  }
  adChangeCntNow = 0;
  // The reload gate starts at 60 seconds of frames, 1200 at 20 fps; after a reload it is 90
  // seconds, 1800.
  adChangeCntMax = 60 * fps();
  listenTouches(true);
  frameListener_ = addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { play_loop2(); });
}

void BaseInterAdMC::listenTouches(bool on) {
  moveListener_.reset();
  downListener_.reset();
  if (!on) return;
  auto m = main_.lock();
  auto root = m ? m->adLayer() : nullptr;
  if (!root) return;
  moveListener_ =
      root->addEventListener(rt::MouseEvent::MOUSE_MOVE, [this](rt::Event&) { _sawatta(); });
  downListener_ =
      root->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { _sawatta(); });
}

void BaseInterAdMC::setSceneChangeOn(bool on) {
  sceneChangeOn = on;
  if (!on) {
    kirikaeCntNow = 0;
    lastCMTime = rt::nowSeconds();
  }
}

void BaseInterAdMC::setHouchiOn(bool on) {
  houchiOn = on;
  if (!on) {
    houchiFPSCntNow = 0;
    listenTouches(false);
  } else {
    listenTouches(true);
  }
}

void BaseInterAdMC::setHouchiDispSec(int sec) {
  lastCMTime = rt::nowSeconds();
  // Seconds become frames at the rate of this moment: 30 at 20 fps gives 600. A value of 0 turns
  // the idle check off in play_loop2.
  houchiFPSCntMax = sec * fps();
}

void BaseInterAdMC::clear() {
  kirikaeCntNow = 0;
  lastCMTime = rt::nowSeconds();
  houchiFPSCntNow = 0;
}

void BaseInterAdMC::ad_reload() {
  ++reloadRequests;
  if (adChangeCntNow <= adChangeCntMax) return;
  // The slot with the smaller timeStamp is reloaded, ad1 on a tie, so the fresher page stays as it
  // is.
  if (ad1 && ad2) (ad1->timeStamp > ad2->timeStamp ? ad2 : ad1)->_reload();
  adChangeCntNow = 0;
  adChangeCntMax = 90 * fps();
}

bool BaseInterAdMC::is_ad_conmplete() const {
  return ad && ad->is_conmplete();
}

bool BaseInterAdMC::show(bool houchi) {
  auto mgr = adManager_.lock();
  if (!mgr || !mgr->sinsaCheck()) return false;
  clear();
  houtiDisp = houchi ? 1 : 0;
  auto stopOthers = [&] {
    mgr->_stop_clickReword();
    mgr->_stop_jishaWall();
    mgr->_stop_jishaZengamen();
    mgr->_adChudanAll();
  };
  if (dispFlg == 1) {
    stopOthers();
    return true;
  }
  // With stamps 100 and 130 and both loaded, ad2 is shown. With neither loaded ad2 is taken too,
  // and it is told to reload before it starts.
  const bool one = ad1 && ad1->is_conmplete(), two = ad2 && ad2->is_conmplete();
  if (one && two)
    ad = ad1->timeStamp > ad2->timeStamp ? ad1 : ad2;
  else if (one)
    ad = ad1;
  else
    ad = ad2;
  if (!one && !two && ad) ad->_reload();
  stopOthers();
  dispFlg = 1;
  setVisible(true);
  if (ad) ad->_start(ad_dummyddd);
  auto m = main_.lock();
  if (m) {
    if (auto root = m->adLayer()) root->addChild(shared_from_this());
    if (close_btn_dd) {
      m->adRemoveTap(close_btn_dd);
      m->adAddTap(close_btn_dd, [this](rt::MouseEvent&) { _tap(); });
    }
    if (houchi) m->adPauseMusic();
  }
  return true;
}

bool BaseInterAdMC::_start() {
  return show(false);
}

bool BaseInterAdMC::_start_houchi() {
  return show(true);
}

void BaseInterAdMC::_stop() {
  if (dispFlg != 1) return;
  setVisible(false);
  if (ad) ad->_stop();
  if (auto m = main_.lock(); m && close_btn_dd) m->adRemoveTap(close_btn_dd);
  dispFlg = 0;
  houtiDisp = 0;
  lastCMTime = rt::nowSeconds();
  kirikaeCntNow = 0;
  houchiFPSCntNow = 0;
}

void BaseInterAdMC::_stop_and_ad_active() {
  _stop();
  if (auto mgr = adManager_.lock()) mgr->_adActiveAll();
}

void BaseInterAdMC::_tap() {
  // The music must be dealt with before the stop, because _stop sets houtiDisp back to 0.
  if (houtiDisp == 1) {
    if (auto m = main_.lock()) m->adResumeMusic();
  }
  _stop_and_ad_active();
}

void BaseInterAdMC::play_loop2() {
  auto m = main_.lock();
  // Frames spent suspended or with the ad up count for neither the reload gate nor the idle time.
  if ((m && m->adSuspended()) || dispFlg == 1) return;
  ++adChangeCntNow;
  auto mgr = adManager_.lock();
  if (houchiFPSCntMax == 0 || !houchiOn || !mgr || !mgr->sinsaCheck()) return;
  ++houchiFPSCntNow;
  // At 20 fps with a limit of 600, the reload is asked for at frame 540 and the ad is due at 600.
  // The test is for equality, so an unbroken run-up asks once; a limit of 3 seconds or less does
  // not ask, as the count is at least 1 here.
  if (houchiFPSCntNow + 3 * fps() == houchiFPSCntMax) ad_reload();
  if (houchiFPSCntNow >= houchiFPSCntMax) {
    if (mgr->_is_disp_clickReword()) return;  // checked again next frame
    if (_start_houchi()) houchiFPSCntNow = 0;
  }
}
