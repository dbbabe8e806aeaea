/*
 * Loads a web ad page into one slot and decides when it is on view, by moving the web view onto
 * the slot's rectangle or out of sight. _reload asks for a page and the view's events report the
 * outcome, while start, pause and the one-second timer act from outside; StartFlg, compFlg, ngFlg
 * and chudanFlg are the state that joins them. A finished load can show only if the slot is
 * started, its timer runs and it is not paused. A rectangle must be given before or with _start,
 * because an unplaced slot does not start.
 */
#include "ads/Ad.h"

#include <stdexcept>
#include <utility>

#include "ads/AD_NG.h"
#include "ads/AdHost.h"
#include "ads/AdManager.h"
#include "ads/AdUtil.h"
#include "platform/device/Clock.h"
#include "platform/device/Log.h"
#include "platform/device/MainLoop.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/net/Timer.h"
#include "platform/web/StageWebView.h"

namespace {

constexpr int kStageWidth = 640;
constexpr int kStageHeight = 1120;

}  // namespace

// No page is requested here: ngFlg stays 99 until a start or a preset calls _reload. The view
// listeners capture a raw this, so they must not outlive the slot.
Ad::Ad(std::weak_ptr<AdHost> main, const std::shared_ptr<rt::Stage>& stage,
       std::weak_ptr<AdManager> adManager, std::string url, int reloadSec, int width, int height)
    : main_(std::move(main)), adManager_(std::move(adManager)) {
  if (reloadSec < 30) throw std::invalid_argument("AD ERROR:リロード秒数は30秒以上にしてください");
  webView = std::make_shared<rt::StageWebView>();
  webView->setViewPort(rt::Rectangle(PARK, PARK, width, height));
  if (stage) webView->setStage(stage);
  reload_sec = reloadSec;
  url_width = width;
  url_height = height;
  viewListeners_.emplace_back(
      webView->addEventListener(rt::WebErrorEvent::ERROR, [this](rt::Event&) { onError(); }));
  viewListeners_.emplace_back(webView->addEventListener(
      rt::LocationChangeEvent::LOCATION_CHANGING, [this](rt::Event& e) { onLocationChanging(e); }));
  viewListeners_.emplace_back(
      webView->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { onComplete(); }));
  adUrl = std::move(url);
}

Ad::~Ad() {
  // The listeners go first, so nothing raised while the view is disposed can call into a slot
  // being destroyed.
  viewListeners_.clear();
  timerListener_.reset();
  if (webView) webView->dispose();
}

void Ad::send(const char* type) {
  rt::Event e(type);
  dispatchEvent(e);
}

void Ad::place(int x, int y, int w, int h) {
  webView->setViewPort(rt::Rectangle(x, y, w, h));
}

void Ad::show() {
  shown_ = true;
  place(adX, adY, adW, adH);
}

void Ad::hide() {
  shown_ = false;
  place(adX, HIDDEN_Y, adW, adH);
}

// The interstitial covers only slots whose shurui is 0; the other three overlays cover every slot.
// Without a manager nothing counts as covering.
bool Ad::overlayUp() const {
  auto m = manager();
  if (!m) return false;
  return m->_is_disp_clickReword() || m->_is_disp_jishaZengamen() || m->_is_disp_jishaWall() ||
         (m->_is_disp_interAdMC() && shurui == 0);
}

void Ad::showUnlessCovered() {
  if (overlayUp()) {
    _chudan();
  } else {
    show();
    send(DISPLAY_OK);
  }
}

void Ad::_set_position(const std::shared_ptr<rt::DisplayObject>& placeholder) {
  if (!placeholder) return;
  const rt::Point p = AdUtil::getGlobalPoint(*placeholder);
  // The drawn size without its outline: a framed guide is as large as its fill.
  auto parent = placeholder->parent();
  const rt::Rectangle r = parent ? placeholder->getRect(*parent) : placeholder->getRect();
  setRect(p.x, p.y, static_cast<int>(r.width), static_cast<int>(r.height));
}

void Ad::_start(const std::shared_ptr<rt::DisplayObject>& placeholder) {
  if (placeholder) _set_position(placeholder);
  auto m = manager();
  if (!m || !m->adNG) throw std::logic_error("no adNG!!!!!!!!!!!!!!");
  // An unplaced slot still has adX = -1000, which is below -200, so the call ends before any flag
  // or the timer changes.
  if (adX < -200 || adY < -200 || adW < 1 || adH < 1) return;
  StartFlg = 1;
  start_reload_flg = 1;
  // A load still under way (both flags 0) matches neither branch; onComplete shows its page when
  // it arrives.
  if (compFlg == 1 && ngFlg == 0) {
    if (chudanFlg == 0) {
      showUnlessCovered();
    } else {
      send(DISPLAY_NG);
    }
  } else if (ngFlg == 1 || ngFlg == 99) {
    _reload();
  }
  if (reload_sec > 0 && timerFlg == 0) {
    timer_ = std::make_unique<rt::Timer>(1000, 0);
    timerListener_ =
        timer_->addEventListener(rt::TimerEvent::TIMER, [this](rt::Event&) { tick(); });
    timer_->start();
    timerFlg = 1;
  }
}

void Ad::_start_no_reload(const std::shared_ptr<rt::DisplayObject>& placeholder) {
  // _start sets start_reload_flg to 1, so it is cleared afterwards. This ends only the periodic
  // reload; tick still retries a failed page.
  _start(placeholder);
  start_reload_flg = 0;
}

// The timer keeps running and the load flags stay, so a later _start can show the same page
// without a new load.
void Ad::_stop() {
  StartFlg = 0;
  chudanFlg = 0;
  send(DISPLAY_NG);
  hide();
}

void Ad::_chudan() {
  hide();
  send(DISPLAY_NG);
  // A slot whose timer is not running is hidden but not marked as paused.
  if (timerFlg == 1) chudanFlg = 1;
}

void Ad::_onActive() {
  chudanFlg = 0;
  if (StartFlg == 1 && compFlg == 1 && ngFlg == 0) {
    show();
    send(DISPLAY_OK);
  } else if (StartFlg == 1 && ngFlg == 1) {
    _reload();
  }
  // Restarts a timer that tick stopped during a suspension. timerCnt is not cleared, so the reload
  // period goes on from where it was.
  if (timer_ && timerFlg == 0 && reload_sec > 0) {
    timer_->reset();
    timer_->start();
    timerFlg = 1;
  }
}

// Needs no start, so the presets that call it can load a page ahead of _start.
void Ad::_reload_sec_over() {
  if (ngFlg == 1 || ngFlg == 99 || timerCnt >= reload_sec) _reload();
}

void Ad::_reload() {
  // ngFlg has to be cleared before the load, since onComplete discards any completion while it is
  // 1. With compFlg at 0, onLocationChanging does not block the navigation of the load itself.
  timerCnt = 0;
  ngFlg = 0;
  compFlg = 0;
  auto m = manager();
  const std::string adId = m ? m->ad_id : std::string();
  // The id comes from the device: escaped, it can only ever be the value of its own key.
  adUrl_ram = adUrl + "&xram=" + std::to_string(AdUtil::xGetRandom(1, 1000)) +
              "&ad_id=" + AdUtil::escape(adId);
  const uint64_t load = ++loads_;
  if (adUrl.empty()) {
    // The network is off (no server host): nothing is asked for, and the load fails on a later
    // drain, as one the view refuses does.
    rt::mainloop::postToMain([w = weak_from_this(), load] {
      // If a second _reload raises loads_ from 1 to 2 before this runs, the task holding 1 does
      // nothing. The weak pointer covers a slot destroyed in the meantime.
      if (auto self = w.lock(); self && self->loads_ == load) self->onError();
    });
    return;
  }
  try {
    webView->loadURL(adUrl_ram);
  } catch (const std::exception& e) {
    rt::logWarn("Ad", std::string("ad page not loaded: ") + e.what());
    hide();
    send(DISPLAY_NG);
    ngFlg = 1;
  }
}

void Ad::tick() {
  auto main = main_.lock();
  if (main && main->adSuspended()) {
    timer_->stop();
    timerFlg = 0;
    return;
  }
  ++timerCnt;
  // With the default of 10, an error noticed at count 25 is retried on the next tick, as 26 >= 10.
  if (ngFlg == 1) {
    // A failure may be noticed late (a server that never answered): retry at the first tick
    // past the period, not only on the tick that reaches it.
    if (timerCnt >= reload_sec_ng) _reload();
  } else if (timerCnt >= reload_sec && StartFlg == 1 && start_reload_flg == 1) {
    _reload();
  }
}

void Ad::onComplete() {
  const std::string title = webView->title();
  // A completion that follows an error must not turn the failed load into a loaded one; only
  // _reload leaves that state.
  if (ngFlg == 1) {
    hide();
    return;
  }
  // A further completion without a title leaves an already loaded page as it is.
  if (compFlg == 1 && title.empty()) return;
  if (!AdUtil::acceptablePage(*webView)) {
    ngFlg = 1;
    hide();
    send(DISPLAY_NG);
    return;
  }
  auto m = manager();
  if (m) m->_on_page_title(title);
  ngFlg = 0;
  compFlg = 1;
  timeStamp = static_cast<int>(rt::nowSeconds());
  if (StartFlg == 1 && timerFlg == 1 && chudanFlg == 0) {
    showUnlessCovered();
  } else {
    hide();
    send(DISPLAY_NG);
  }
}

void Ad::onError() {
  ngFlg = 1;
  hide();
  send(DISPLAY_NG);
}

void Ad::onLocationChanging(rt::Event& e) {
  auto* lc = rt::event_cast<rt::LocationChangeEvent>(e);
  if (!lc) return;
  const std::string& target = lc->location;
  auto m = manager();
  if (!m || !m->adNG) return;
  const auto& entries = m->adNG->get_ng_list();
  if (entries.empty()) return;  // no list: every link stays inside
  for (const auto& raw : entries) {
    const std::string entry = AdUtil::trim(raw);
    // Entries may carry spaces or be blank. An empty string is found in every address, so without
    // the check one blank entry would keep all links inside.
    if (!entry.empty() && target.find(entry) != std::string::npos) return;
  }
  if (compFlg == 1 && AdUtil::leavesOwnPage(webView->location(), target, adUrl, adUrl_ram)) {
    // Cancelled before the tap test, so the ad page stays in the slot in both cases.
    e.preventDefault();
    // Only a link the player tapped leaves for the browser: a page that moves by itself
    // keeps its ad and opens nothing.
    if (!lc->byTap) {
      rt::logInfo("Ad", "an ad page tried to leave by itself; kept");
      return;
    }
    send(CLICK);
    AdUtil::webOpen(target);
  }
}

// -- position presets --

namespace {
int dW(const std::weak_ptr<AdHost>& m) {
  auto h = m.lock();
  return h ? h->adDisplayWidth() : kStageWidth;
}
int dH(const std::weak_ptr<AdHost>& m) {
  auto h = m.lock();
  return h ? h->adDisplayHeight() : kStageHeight;
}
}  // namespace

// Moves the view at once but sends no event. A slot that may not show yet only stores the
// rectangle and stays hidden.
void Ad::setRect(double x, double y, int w, int h) {
  adX = static_cast<int>(x);  // toward zero: 1028.5 is 1028
  adY = static_cast<int>(y);
  adW = w;
  adH = h;
  if (StartFlg == 1 && compFlg == 1 && ngFlg == 0 && chudanFlg == 0)
    show();
  else
    hide();
}

void Ad::_setOnlyStageHeader() {
  setRect(0, 0, dW(main_), 100);
}
void Ad::_setOnlyStageFotter() {
  setRect(0, kStageHeight - 100, dW(main_), 100);
}
void Ad::_setOnlyDisplayHeader() {
  // The stage is taken as centred in the display, so half the surplus lies on each side: a 720 x
  // 1136 display gives x = -40 and y = -8.
  setRect(-(dW(main_) - kStageWidth) / 2.0, -(dH(main_) - kStageHeight) / 2.0, dW(main_), 100);
}
double Ad::bottomBannerY() const {
  auto h = main_.lock();
  const int room = h ? h->adFotterRoom() : 0;
  // For a display height of 1136 and no room, 1120 + 8 - 100 = 1028; a room of 100 gives 1128, the
  // display's bottom edge, so the banner lies wholly below it.
  return kStageHeight + (dH(main_) - kStageHeight) / 2.0 - BANNER_HEIGHT + room;
}

void Ad::_setOnlyDisplayFotter() {
  setRect(-(dW(main_) - kStageWidth) / 2.0, bottomBannerY(), dW(main_), BANNER_HEIGHT);
}
void Ad::_setOnlyDisplayBanner(int x) {
  setRect(x, bottomBannerY(), dW(main_), BANNER_HEIGHT);
}

// This and the presets below place the slot first, then load only if the page was never loaded,
// failed or is due.
void Ad::_setStageHeader() {
  _setOnlyStageHeader();
  _reload_sec_over();
}
void Ad::_setStageFotter() {
  _setOnlyStageFotter();
  _reload_sec_over();
}
void Ad::_setDisplayHeader() {
  _setOnlyDisplayHeader();
  _reload_sec_over();
}
void Ad::_setDisplayFotter() {
  _setOnlyDisplayFotter();
  _reload_sec_over();
}
void Ad::_setDisplayBanner(int x) {
  _setOnlyDisplayBanner(x);
  _reload_sec_over();
}
