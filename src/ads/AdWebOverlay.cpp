/*
 * Drives the web view through its events: a finished page is tested, its result kept in ngFlg and
 * compFlg, and the owner told. A failure is reported at any time, a success only after the start,
 * so a page fetched in advance finishes silently.
 */
#include "ads/AdWebOverlay.h"

#include <utility>

#include "ads/AdUtil.h"
#include "platform/display/Stage.h"
#include "platform/web/StageWebView.h"

AdWebOverlay::AdWebOverlay(Owner* oya2, std::weak_ptr<AdHost> oya, std::shared_ptr<rt::Stage> stage)
    : oya2_(oya2), oya_(std::move(oya)), stage_(stage) {
  webView = std::make_shared<rt::StageWebView>();
  listeners_.emplace_back(
      webView->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { onComplete(); }));
  listeners_.emplace_back(
      webView->addEventListener(rt::WebErrorEvent::ERROR, [this](rt::Event&) { onError(); }));
  listeners_.emplace_back(webView->addEventListener(
      rt::LocationChangeEvent::LOCATION_CHANGING, [this](rt::Event& e) { onLocationChanging(e); }));
}

AdWebOverlay::~AdWebOverlay() {
  // The listeners capture this, so they go before the view is disposed of.
  listeners_.clear();
  webView->dispose();
}

void AdWebOverlay::putOn() {
  // The rectangle is set before the stage, so the view does not appear at its parked place.
  webView->setViewPort(rt::Rectangle(adX, adY, adW, adH));
  webView->setStage(stage_.lock());
}

void AdWebOverlay::randomiseUrl() {
  adUrl_ram = adUrl + "&xram=" + std::to_string(AdUtil::xGetRandom(1, 1000));
}

void AdWebOverlay::onComplete() {
  if (!AdUtil::acceptablePage(*webView)) {
    ngFlg = 1;
    park();
    oya2_->_error();
    return;
  }
  ngFlg = 0;
  compFlg = 1;
  if (StartFlg == 1) {
    putOn();
    oya2_->_complete();
  }
}

void AdWebOverlay::onError() {
  ngFlg = 1;
  park();
  oya2_->_error();
}
