/*
 * Puts the ad slots and the overlays behind one object that decides which overlay may be up. The
 * use methods build an overlay, pageUrl composes the address of a slot's page, and make enters a
 * new slot into adArr, the list that the common pause, resume and stop run over. An overlay must
 * be built before its start call has any effect; a start then takes down whichever other overlay
 * is up through that overlay's own stop. The host is held weakly and locked at the point of use.
 */
#include "ads/AdManager.h"

#include <utility>

#include "ads/AD_NG.h"
#include "ads/Ad.h"
#include "ads/AdAppJisha.h"
#include "ads/AdHost.h"
#include "ads/AdUtil.h"
#include "ads/AdZengamen.h"
#include "ads/Appjisha.h"
#include "ads/InterAdMC.h"
#include "ads/Zengamen.h"

// The body reads this->domain because the parameter of the same name has already been moved from.
AdManager::AdManager(std::weak_ptr<AdHost> main, std::string domain, int appID,
                     std::string appPrefix, std::string vNo)
    : vNo(std::move(vNo)),
      appID(appID),
      appPrefix(std::move(appPrefix)),
      domain(std::move(domain)),
      main_(std::move(main)) {
  // First of all: the list's request goes out before any ad page is asked for.
  adNG = std::make_unique<AD_NG>(this->domain, main_);
}

// Defined here, where AD_NG is a complete type, because destroying the unique_ptr adNG needs its
// full definition.
AdManager::~AdManager() = default;

// Without a host the size falls back to 640 x 1120, the same numbers that pageUrl sends as s_w and
// s_h.
int AdManager::displayWidth() const {
  auto m = main_.lock();
  return m ? m->adDisplayWidth() : 640;
}

int AdManager::displayHeight() const {
  auto m = main_.lock();
  return m ? m->adDisplayHeight() : 1120;
}

// With the prefix "abc" and the suffix "_icon.php" the path becomes /ad/abc/abc_icon.php. The
// kind's own keys are inserted before v_no is appended, so the version stays the last key.
std::string AdManager::pageUrl(const std::string& suffix, const rt::http::Query& ownKeys) const {
  rt::http::Query keys = {{"app_id", std::to_string(appID)},
                          {"s_h", "1120"},
                          {"s_w", "640"},
                          {"d_h", std::to_string(displayHeight())},
                          {"d_w", std::to_string(displayWidth())}};
  keys.insert(keys.end(), ownKeys.begin(), ownKeys.end());
  keys.emplace_back("v_no", vNo);
  return rt::http::buildUrl("http", domain, "/ad/" + appPrefix + "/" + appPrefix + suffix, keys);
}

// -- overlays --

void AdManager::useJishaZengamen(double haikei_alpha) {
  auto m = main_.lock();
  // A second call replaces the overlay built before, as it does for the two walls below. With the
  // host gone the stage passed on is null.
  jishaZengamen_ =
      std::make_shared<Zengamen>(main_, m ? m->adStage() : nullptr, domain, appID, vNo, 1);
  jishaZengamen_->initialize();
  jishaZengamen_->set_alpha(haikei_alpha);
}

void AdManager::useJishaWall(const std::string& haikei, const std::string& colse_btn,
                             const std::string& title) {
  auto m = main_.lock();
  jishaWall_ = std::make_shared<Appjisha>(main_, m ? m->adStage() : nullptr, domain, appID, vNo, 1,
                                          haikei, colse_btn, title);
  jishaWall_->initialize();
}

void AdManager::useClickReword(const std::string& haikei, const std::string& colse_btn,
                               const std::string& title) {
  auto m = main_.lock();
  clickReword = std::make_shared<ClickReword>(main_, m ? m->adStage() : nullptr, domain, appID, vNo,
                                              haikei, colse_btn, title);
  clickReword->initialize();
}

void AdManager::useInterAdMC() {
  // Unlike the other overlays, the interstitial is built once and later calls keep it.
  // weak_from_this is empty until a shared_ptr owns the manager, so this cannot be called from the
  // constructor.
  if (interAdMC) return;
  interAdMC = std::make_shared<InterAdMC>(main_, weak_from_this(),
                                          pageUrl("_600_500.php", {{"width", "600"}}));
  interAdMC->initialize();
}

// -- slots --

std::shared_ptr<Ad> AdManager::make(const std::string& url, int width, int height) {
  auto m = main_.lock();
  auto ad = std::make_shared<Ad>(main_, m ? m->adStage() : nullptr, weak_from_this(), url,
                                 reload_sec, width, height);
  // adArr shares ownership, so a slot lives on and keeps getting the common calls even if the
  // caller drops the returned pointer.
  adArr.push_back(ad);
  return ad;
}

std::shared_ptr<Ad> AdManager::addFotter() {
  auto ad = make(pageUrl("_fotter.php"), displayWidth(), 100);
  ad->_setOnlyDisplayFotter();
  return ad;
}

std::shared_ptr<Ad> AdManager::addHeader() {
  auto ad = make(pageUrl("_header.php"), displayWidth(), 100);
  ad->_setOnlyDisplayHeader();
  return ad;
}

// The height keeps the 600:500 shape in whole pixels: a width of 420 gives 500 * 420 / 600 = 350.
// Multiplying first matters, since 420 / 600 alone would be 0.
std::shared_ptr<Ad> AdManager::addRectangle(int width) {
  return make(pageUrl("_600_500.php", {{"width", std::to_string(width)}}), width,
              500 * width / 600);
}

std::shared_ptr<Ad> AdManager::addInFeed(int all_width, int icon_width, const std::string& bgcolor,
                                         const std::string& textcolor) {
  return make(pageUrl("_feed.php", {{"icon_width", std::to_string(icon_width)},
                                    {"all_width", std::to_string(all_width)},
                                    {"bgcolor", bgcolor},
                                    {"textcolor", textcolor}}),
              all_width, icon_width);
}

// The height follows the 150:90 shape, so a width of 300 gives 90 * 300 / 150 = 180.
std::shared_ptr<Ad> AdManager::addNativeWide(int width, const std::string& bgcolor,
                                             const std::string& textcolor) {
  return make(
      pageUrl("_300_180.php",
              {{"width", std::to_string(width)}, {"bgcolor", bgcolor}, {"textcolor", textcolor}}),
      width, 90 * width / 150);
}

std::shared_ptr<Ad> AdManager::addIcon(int width, const std::string& bgcolor) {
  return make(pageUrl("_icon.php",
                      {{"width", std::to_string(width)}, {"bgcolor", bgcolor}, {"icon_no", "1"}}),
              width, width);
}

bool AdManager::acceptableTitle(const std::string& title) {
  return AdUtil::acceptableTitle(title);
}

// A one-way switch: once a title has passed, later titles are not tested and a bad one does not
// set the flag back.
void AdManager::_on_page_title(const std::string& title) {
  if (checkOKFlg == 0 && acceptableTitle(title)) checkOKFlg = 1;
}

// -- queries --

bool AdManager::_is_disp_jishaZengamen() const {
  return jishaZengamen_ && jishaZengamen_->adZengamen && jishaZengamen_->adZengamen->StartFlg == 1;
}

// StartFlg is raised at the start, before any page has arrived, so a wall that is still loading or
// whose load failed also counts as up. The wrapper pointer is tested first because it stays null
// until the wall has been constructed.
bool AdManager::_is_disp_jishaWall() const {
  return jishaWall_ && jishaWall_->adZengamen && jishaWall_->adZengamen->StartFlg == 1;
}

bool AdManager::_is_disp_clickReword() const {
  return clickReword && clickReword->adClick && clickReword->adClick->StartFlg == 1;
}

bool AdManager::_is_disp_interAdMC() const {
  return interAdMC && interAdMC->dispFlg == 1;
}

// -- overlay control: at most one up --

void AdManager::_start_jishaZengamen() {
  // With no overlay built, neither counter moves and nothing else is stopped.
  if (!jishaZengamen_) return;
  ++zengamenCnt;
  ++zengamenStarts_;
  jishaZengamen_->_start();
  _stop_interAdMC();
  _stop_jishaWall();
  _stop_clickReword();
  // The slots are paused last, after the stops, whose callbacks reach the host; a slot resumed by
  // such a callback is paused again here.
  _adChudanAll();
}

void AdManager::_start_jishaWall() {
  if (!jishaWall_) return;
  jishaWall_->_start();
  _stop_interAdMC();
  _stop_jishaZengamen();
  _stop_clickReword();
  _adChudanAll();
}

void AdManager::_start_clickReword() {
  if (!clickReword) return;
  clickReword->_start();
  _stop_interAdMC();
  _stop_jishaZengamen();
  _stop_jishaWall();
  _adChudanAll();
}

bool AdManager::_start_interAdMC() {
  if (!interAdMC) return false;
  // The interstitial may refuse to show, so the others are stopped only after it reports success;
  // a refusal leaves the current overlay up.
  const bool shown = interAdMC->_start();
  if (shown) {
    _stop_jishaWall();
    _stop_jishaZengamen();
    _stop_clickReword();
  }
  return shown;
}

void AdManager::_stop_jishaZengamen() {
  if (_is_disp_jishaZengamen()) jishaZengamen_->call_zengamen_stop(0);
}

// The test keeps a wall that is already down from telling the host a second time that it closed.
void AdManager::_stop_jishaWall() {
  if (_is_disp_jishaWall()) jishaWall_->call_stop(0);
}

void AdManager::_stop_clickReword() {
  if (_is_disp_clickReword()) clickReword->call_stop();
}

void AdManager::_stop_interAdMC() {
  if (_is_disp_interAdMC()) interAdMC->_stop();
}

// -- the registered slots --

void AdManager::_adChudanAll() {
  // This loop and the two below walk a copy of adArr, so a slot's callback may add or remove slots
  // without invalidating the iteration, and the copied pointers keep each slot alive until its
  // turn is over.
  for (auto& a : std::vector<std::shared_ptr<Ad>>(adArr)) a->_chudan();
}

void AdManager::_adActiveAll() {
  for (auto& a : std::vector<std::shared_ptr<Ad>>(adArr)) a->_onActive();
}

void AdManager::_adStopAll() {
  for (auto& a : std::vector<std::shared_ptr<Ad>>(adArr)) a->_stop();
}
