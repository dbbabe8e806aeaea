/*
 * Shows one advertising page in a framed overlay and tells its host whether it appeared, failed or
 * was closed. onConstruct finds the art's children and makes the AdZengamen, which the other
 * methods use without a null test, so it must run first. _start brings the overlay on stage and,
 * if the page is not loaded yet, arms a timer; _complete, _error or onLimit then ends the wait.
 * stat ties these steps together, and a barred or closed overlay is parked off the stage at PARK.
 */
#include "ads/Zengamen.h"

#include <utility>

#include "ads/AdHost.h"
#include "ads/AdZengamen.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Log.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/net/Timer.h"

RT_SYMBOL_NEEDS(Zengamen, {.symbol = "Zengamen"}, {.symbol = "Zengamen", .child = "ad_waku"},
                {.symbol = "Zengamen", .child = "ad_waku.close_btn"},
                {.symbol = "Zengamen", .child = "haikei"},
                {.symbol = "Zengamen", .child = "loading"},
                {.symbol = "Zengamen", .child = "dummy"});

Zengamen::Zengamen(std::weak_ptr<AdHost> oya, std::shared_ptr<rt::Stage> stage,
                   const std::string& domain, int appID, const std::string& vNo, int layout)
    : rt::MovieClip(SYMBOL),
      oya_(std::move(oya)),
      stage_(stage),
      domain_(domain),
      appID_(appID),
      vNo_(vNo),
      layout_(layout) {
  setClassName(SYMBOL);
  setName("zengamen");
}

Zengamen::~Zengamen() {
  // Both listeners capture a raw this, so they are dropped before the members they use.
  closeListener_.reset();
  disarm();
}

void Zengamen::onConstruct() {
  if (auto h = oya_.lock()) {
    displayWidth = h->adDisplayWidth();
    displaynHeight = h->adDisplayHeight();
  } else {
    const rt::StageSize s = rt::visibleStageSize(rt::deviceInfo(), {stageWidth, stageHeight});
    displayWidth = s.width;
    displaynHeight = s.height;
  }
  adZengamen = std::make_unique<AdZengamen>(this, oya_, stage_.lock(), domain_, appID_, vNo_,
                                            displaynHeight, displayWidth);
  ad_waku_ = std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("ad_waku"));
  haikei_ = getChildByName("haikei");
  loading_ = std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("loading"));
  if (ad_waku_) {
    // Layouts 0 and 1 use frame 1 and other values frame 2; the close button is looked up
    // afterwards, on the frame that will be shown.
    ad_waku_->gotoAndStop(layout_ == 0 || layout_ == 1 ? 1 : 2);
    close_btn_ = ad_waku_->getChildByName("close_btn");
  }
  if (close_btn_) {
    // A press is enough to close: the player is not made to aim twice.
    closeListener_ = close_btn_->addEventListener(rt::MouseEvent::MOUSE_DOWN,
                                                  [this](rt::Event&) { call_zengamen_stop(0); });
  } else {
    rt::logError("Zengamen", "the overlay's art has no close button");
  }
  if (ad_waku_) ad_waku_->setVisible(false);
  setX(PARK);
  setY(PARK);
  adZengamen->_set(80, 438);
  playLoading(false);
}

void Zengamen::set_alpha(double alpha) {
  if (haikei_) haikei_->setAlpha(alpha);
}

void Zengamen::playLoading(bool on) {
  if (!loading_) return;
  loading_->setVisible(on);
  if (on)
    loading_->play();
  else
    loading_->stop();
}

void Zengamen::disarm() {
  // The listener goes first, so a stopped timer can't reach onLimit. The timer object is kept
  // until the next start replaces it, because onLimit calls this from inside that timer's own
  // event.
  timerListener_.reset();
  if (timer_) timer_->stop();
  timerFlg = 0;
}

void Zengamen::_start() {
  setVisible(true);
  if (ad_waku_) ad_waku_->setVisible(false);
  playLoading(true);
  if (auto h = oya_.lock()) {
    if (auto root = h->adLayer()) root->addChild(shared_from_this());  // on top
  }
  if (stat == 9) return;  // barred: stays parked, shows and calls nothing
  setX(0);
  setY(0);
  // Read before the page is started, so the choice below rests on the state it had when the start
  // was asked for.
  const bool showsAtOnce = adZengamen->compFlg == 1;
  adZengamen->_start();
  // A failure reported during the call above has already set stat to 9; the test keeps it from
  // being reset to 0 and timed.
  if (!showsAtOnce && stat != 9) {
    stat = 0;
    disarm();
    timer_ = std::make_unique<rt::Timer>(LOAD_LIMIT_MS, 1);
    timerListener_ =
        timer_->addEventListener(rt::TimerEvent::TIMER, [this](rt::Event&) { onLimit(); });
    timer_->start();
    timerFlg = 1;
  }
}

void Zengamen::onLimit() {
  // A page already shown or barred needs no limit; otherwise the overlay closes by the same path
  // as its close button, with flag 0.
  if (stat == 2 || stat == 9) return;
  disarm();
  call_zengamen_stop(0);
}

void Zengamen::_complete() {
  if (ad_waku_) ad_waku_->setVisible(true);
  disarm();
  playLoading(false);
  stat = 2;
  setX(0);
  setY(0);
  if (auto h = oya_.lock()) h->call_zengamen_ok();
}

void Zengamen::_error() {
  // Set before the host is told, so a _start made from within call_zengamen_ng stops at the barred
  // test.
  stat = 9;
  disarm();
  setX(PARK);
  setY(PARK);
  adZengamen->_stop();
  if (auto h = oya_.lock()) h->call_zengamen_ng();
}

void Zengamen::call_zengamen_stop(int flag) {
  disarm();
  if (auto p = parent()) p->removeChild(shared_from_this());
  setVisible(false);
  setX(PARK);
  setY(PARK);
  playLoading(false);
  adZengamen->_stop();
  adZengamen->compFlg = 0;  // the page is dropped: the next start loads it anew
  if (auto h = oya_.lock()) h->call_zengamen_stop(flag);
}

void Zengamen::_chudan() {
  adZengamen->_chudan();
}

void Zengamen::_onActive() {
  adZengamen->_onActive();
}

void Zengamen::_remove() {
  // Unlike call_zengamen_stop, this also drops the close listener and tells the host nothing.
  closeListener_.reset();
  disarm();
  if (auto p = parent()) p->removeChild(shared_from_this());
  adZengamen->_stop();
}
