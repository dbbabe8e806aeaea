/*
 * Fetches the full-screen ad's page when the rectangle is set and shows it at the start, or loads
 * it then if it is not ready. Pausing and stopping park the view, and a resume retries a failed
 * load or puts a started, finished page back.
 */
#include "ads/AdZengamen.h"

#include <utility>

#include "ads/AdUtil.h"
#include "platform/device/Log.h"
#include "platform/device/Settings.h"
#include "platform/net/HttpUrl.h"
#include "platform/web/StageWebView.h"

AdZengamen::AdZengamen(Owner* oya2, std::weak_ptr<AdHost> oya, std::shared_ptr<rt::Stage> stage,
                       const std::string& domain, int appID, const std::string& vNo,
                       int displayHeight, int displayWidth)
    : AdWebOverlay(oya2, std::move(oya), std::move(stage)) {
  // On a 640 wide stage, x = 80 centres the 480 wide view; _set replaces x and y.
  adX = 80;
  adY = 438;
  adW = 480;
  adH = 400;
  adUrl = rt::http::buildUrl("http", domain, PAGE_PATH,
                             {{"app_id", std::to_string(appID)},
                              {"d_h", std::to_string(displayHeight)},
                              {"d_w", std::to_string(displayWidth)},
                              {"v_no", vNo}});
}

void AdZengamen::park() {
  webView->setStage(nullptr);
  // At y = -1000 a view 400 high ends at -600, above the stage.
  webView->setViewPort(rt::Rectangle(adX, -1000, adW, adH));
}

void AdZengamen::load() {
  randomiseUrl();
  webView->loadURL(adUrl_ram);
}

void AdZengamen::_set(int x, int y) {
  setFlg = 1;
  adX = x;
  adY = y;
  adW = 480;
  adH = 400;
  webView->setViewPort(rt::Rectangle(0, 0, 0, 0));
  // Once a load has finished or failed, a further call changes only the rectangle.
  if (ngFlg == 99) load();  // in advance, off the stage
}

void AdZengamen::_start() {
  StartFlg = 1;
  if (compFlg == 1) {
    putOn();
    oya2_->_complete();
    return;
  }
  compFlg = 0;
  load();  // a prefetch still under way is abandoned
}

void AdZengamen::_stop() {
  // compFlg is left alone, so the next start can show the loaded page without fetching it again.
  StartFlg = 0;
  park();
  webView->stop();
}

void AdZengamen::_chudan() {
  park();
  webView->stop();
}

void AdZengamen::_onActive() {
  if (ngFlg == 1 && setFlg == 1) {
    // Cleared before the load because onComplete keeps a page hidden while ngFlg is 1.
    ngFlg = 0;
    compFlg = 0;
    load();
  }
  if (StartFlg == 1 && compFlg == 1) putOn();
}

void AdZengamen::onComplete() {
  // A page that finishes after its load failed stays hidden; a resume loads anew.
  if (ngFlg == 1) {
    park();
    return;
  }
  AdWebOverlay::onComplete();
}

void AdZengamen::onLocationChanging(rt::Event& e) {
  auto* lc = rt::event_cast<rt::LocationChangeEvent>(e);
  if (!lc) return;
  const std::string& target = lc->location;
  const std::string& network = rt::settings().adNetworkHost;
  if (!network.empty()) {
    size_t at = target.find(network);
    if (at != std::string::npos && at > 0) return;
  }
  if (compFlg == 1 && AdUtil::leavesOwnPage(webView->location(), target, adUrl, adUrl_ram)) {
    // Cancelled before the tap is looked at, so a page that leaves by itself is held back too.
    e.preventDefault();
    if (!lc->byTap) {
      rt::logInfo("AdZengamen", "the full-screen ad tried to leave by itself; kept");
      return;
    }
    AdUtil::webOpen(target);
  }
}
