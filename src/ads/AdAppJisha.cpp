#include "ads/AdAppJisha.h"

#include <utility>

#include "ads/AdUtil.h"
#include "platform/display/Stage.h"
#include "platform/web/StageWebView.h"

AdAppJisha::AdAppJisha(Owner* oya2, std::weak_ptr<AdHost> oya, std::shared_ptr<rt::Stage> stage,
                       std::string adUrl, std::string fixedPage, bool reloadEachStart)
    : adUrl(std::move(adUrl)),
      fixedPage(std::move(fixedPage)),
      oya2_(oya2),
      oya_(std::move(oya)),
      stage_(stage),
      reloadEachStart_(reloadEachStart) {
  webView = std::make_shared<rt::StageWebView>();
  listeners_.emplace_back(
      webView->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { onComplete(); }));
  listeners_.emplace_back(
      webView->addEventListener(rt::WebErrorEvent::ERROR, [this](rt::Event&) { onError(); }));
  listeners_.emplace_back(webView->addEventListener(
      rt::LocationChangeEvent::LOCATION_CHANGING, [this](rt::Event& e) { onLocationChanging(e); }));
}

AdAppJisha::~AdAppJisha() {
  listeners_.clear();
  webView->dispose();
}

void AdAppJisha::park() {
  webView->setStage(nullptr);
  webView->setViewPort(rt::Rectangle(0, 0, 0, 0));
}

void AdAppJisha::putOn() {
  webView->setViewPort(rt::Rectangle(adX, adY, adW, adH));
  webView->setStage(stage_.lock());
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
  adUrl_ram = adUrl + "&xram=" + std::to_string(AdUtil::xGetRandom(1, 1000));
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
    if (reloadEachStart_)
      adUrl_ram = adUrl + "&xram=" + std::to_string(AdUtil::xGetRandom(1, 1000));
    load();
  }
  if (StartFlg == 1 && compFlg == 1) putOn();
}

void AdAppJisha::onComplete() {
  // The ad slots' title test: a title that begins with an error word fails too.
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

void AdAppJisha::onError() {
  ngFlg = 1;
  park();
  oya2_->_error();
}

void AdAppJisha::onLocationChanging(rt::Event& e) {
  auto* lc = rt::event_cast<rt::LocationChangeEvent>(e);
  if (!lc) return;
  const std::string& target = lc->location;
  const std::string current = webView->location();
  std::string cut = current;
  if (size_t at = current.find("&xram="); at != std::string::npos && at > 0)
    cut = current.substr(0, at);
  // Only a link tapped on the wall's own loaded page, at the very address it asked for,
  // leaves; the app wall's outside page never is that page, so its links all stay inside.
  if (cut == adUrl && current != target && cut != target && compFlg == 1 && current == adUrl_ram &&
      lc->byTap) {
    if (oya2_->_link_followed(target)) {
      e.preventDefault();
      AdUtil::webOpen(target);
    }
  }
}
