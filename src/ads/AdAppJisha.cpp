#include "ads/AdAppJisha.h"

#include <utility>

#include "ads/AdUtil.h"
#include "platform/web/StageWebView.h"

AdAppJisha::AdAppJisha(Owner* oya2, std::weak_ptr<AdHost> oya, std::shared_ptr<rt::Stage> stage,
                       std::string adUrl, std::string fixedPage, bool reloadEachStart)
    : AdWebOverlay(oya2, std::move(oya), std::move(stage)),
      fixedPage(std::move(fixedPage)),
      reloadEachStart_(reloadEachStart) {
  this->adUrl = std::move(adUrl);
}

void AdAppJisha::park() {
  webView->setStage(nullptr);
  webView->setViewPort(rt::Rectangle(0, 0, 0, 0));
}

void AdAppJisha::_set(int x, int y, int w, int h) {
  setFlg = 1;
  adX = x;
  adY = y;
  adW = w;
  adH = h;
  park();
}

void AdAppJisha::load() {
  if (reloadEachStart_) {
    webView->loadURL(adUrl_ram);
  } else {
    webView->loadURL(fixedPage);
  }
}

void AdAppJisha::_start() {
  StartFlg = 1;
  randomiseUrl();
  if (!reloadEachStart_ && ngFlg == 0) {
    putOn();
    oya2_->_complete();
    return;
  }
  if (reloadEachStart_) park();
  compFlg = 0;
  load();
}

void AdAppJisha::_stop() {
  StartFlg = 0;
  park();  // the view keeps its page for the next start
}

void AdAppJisha::_chudan() {
  park();
}

void AdAppJisha::_onActive() {
  if (ngFlg == 1) {
    if (reloadEachStart_) randomiseUrl();
    load();
  }
  if (StartFlg == 1 && compFlg == 1) putOn();
}

void AdAppJisha::onLocationChanging(rt::Event& e) {
  auto* lc = rt::event_cast<rt::LocationChangeEvent>(e);
  if (!lc) return;
  const std::string& target = lc->location;
  // Only a link tapped on the wall's own loaded page, at the very address it asked for,
  // leaves; the app wall's outside page never is that page, so its links all stay inside.
  if (compFlg == 1 && lc->byTap &&
      AdUtil::leavesOwnPage(webView->location(), target, adUrl, adUrl_ram)) {
    if (oya2_->_link_followed(target)) {
      e.preventDefault();
      AdUtil::webOpen(target);
    }
  }
}
