/*
 * Builds a wall from its symbol, fits it to the display and runs a web view over its inner area.
 * The wall and its wrapper work as a pair: _start moves the art into place and starts the wrapper,
 * which answers through _complete or _error, and call_stop parks both before closed tells the
 * host. ClickReword reuses all of this with another page, a fresh load on each start and its own
 * callbacks.
 */
#include "ads/Appjisha.h"

#include <utility>

#include "ads/AdHost.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Log.h"
#include "platform/device/Settings.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/Symbol.h"
#include "platform/net/HttpUrl.h"

// The children named here are the ones onConstruct looks up by name, so the two have to be kept in
// step.
RT_SYMBOL_NEEDS(Appjisha, {.symbol = "Appjisha"}, {.symbol = "Appjisha", .child = "haikei"},
                {.symbol = "Appjisha", .child = "close_btn"},
                {.symbol = "Appjisha", .child = "moji"}, {.symbol = "Appjisha", .child = "_in"},
                {.symbol = "Appjisha", .child = "loading"}, {.symbol = "JishaH"},
                {.symbol = "JishaC"}, {.symbol = "JishaT"});

Appjisha::Appjisha(std::weak_ptr<AdHost> oya, std::shared_ptr<rt::Stage> stage,
                   const std::string& domain, int appID, const std::string& vNo, int,
                   const std::string& haikei, const std::string& closeBtn, const std::string& title)
    : Appjisha("Appjisha", std::move(oya), std::move(stage), domain, appID, vNo, haikei, closeBtn,
               title, "/prof/index.php") {}

Appjisha::Appjisha(const char* kind, std::weak_ptr<AdHost> oya, std::shared_ptr<rt::Stage> stage,
                   const std::string& domain, int appID, const std::string& vNo,
                   const std::string& haikei, const std::string& closeBtn, const std::string& title,
                   const char* ownPath)
    : rt::MovieClip(SYMBOL),
      oya_(std::move(oya)),
      stage_(stage),
      domain_(domain),
      appID_(appID),
      vNo_(vNo),
      pictures_{haikei, closeBtn, title},
      ownPath_(ownPath) {
  setClassName(kind);
  setName(kind);
  // This one flag selects the empty fixed page, the load on each start and the loading mark on
  // each start, so the kind must be spelt exactly "ClickReword" for that wall.
  clickWall_ = std::string(kind) == "ClickReword";
}

Appjisha::~Appjisha() {
  closeListener_.reset();
}

// The work is done here and not in the constructor because shared_from_this needs the wall to be
// owned by a shared_ptr already.
void Appjisha::onConstruct() {
  // The three pictures go into their holders.
  const char* holders[] = {"haikei", "close_btn", "moji"};
  for (int i = 0; i < 3; ++i) {
    auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(getChildByName(holders[i]));
    auto picture = pictures_[i].empty() ? nullptr : rt::symbols().instantiate(pictures_[i]);
    if (holder && picture) holder->addChild(picture);
  }
  if (auto h = oya_.lock()) {
    displayWidth = h->adDisplayWidth();
    displaynHeight = h->adDisplayHeight();
  }
  // Half of what the display has beyond 640 x 1120. On 720 x 1280, up is 80 and side is 40: the
  // close button moves up 80 and right 40, the title up 80 and left 40, which keeps them at their
  // corners.
  const double up = (displaynHeight - 1120) / 2.0;
  const double side = (displayWidth - 640) / 2.0;
  close_btn_ = getChildByName("close_btn");
  auto moji = getChildByName("moji");
  auto in = getChildByName("_in");
  loading_ = getChildByName("loading");
  if (close_btn_) {
    close_btn_->setY(close_btn_->y() - up);
    close_btn_->setX(close_btn_->x() + side);
  }
  if (moji) {
    moji->setY(moji->y() - up);
    moji->setX(moji->x() - side);
  }
  // Without the "_in" child the rectangle stays empty and the page has no area to show in.
  int ax = 0, ay = 0, aw = 0, ah = 0;
  if (in) {
    in->setY(in->y() - up);
    in->setX(in->x() - side);
    // On 720 x 1280 the page area becomes 700 x 1160.
    in->setWidth(displayWidth - 20);
    in->setHeight(displaynHeight - 120);
    ax = static_cast<int>(in->x());
    double rootY = 0;
    if (auto h = oya_.lock())
      if (auto root = h->adLayer()) rootY = root->y();
    // The web view takes stage coordinates, so the root's own vertical offset is added to the
    // child's position.
    ay = static_cast<int>(in->y() + rootY);
    aw = static_cast<int>(in->width());
    ah = static_cast<int>(in->height());
  }
  adUrl = rt::http::buildUrl("http", domain_, ownPath_,
                             {{"app_id", std::to_string(appID_)},
                              {"v_no", vNo_},
                              {"width", "620"},
                              {"height", std::to_string(displaynHeight - 120)}});
  // The wrapper must exist before the close button is wired below, because call_stop uses it
  // without a test. It gets a plain pointer to this wall, which owns it and so outlives it.
  adZengamen = std::make_unique<AdAppJisha>(this, oya_, stage_.lock(), adUrl,
                                            clickWall_ ? std::string() : rt::settings().appWallUrl,
                                            clickWall_);
  if (close_btn_) {
    closeListener_ = close_btn_->addEventListener(rt::MouseEvent::MOUSE_DOWN,
                                                  [this](rt::Event&) { call_stop(0); });
  } else {
    rt::logError("Appjisha", "the wall's art has no close button");
  }
  // Parked until _start moves the wall to 0, 0.
  setX(PARK);
  setY(PARK);
  if (auto h = oya_.lock()) {
    if (auto root = h->adLayer()) root->addChild(shared_from_this());
  }
  adZengamen->_set(ax, ay, aw, ah);
  showLoading(false);
}

void Appjisha::showLoading(bool on) {
  if (!loading_) return;
  loading_->setVisible(on);
  if (auto mc = std::dynamic_pointer_cast<rt::MovieClip>(loading_)) {
    if (on)
      mc->play();
    else
      mc->stop();
  }
}

void Appjisha::_start() {
  if (auto h = oya_.lock()) {
    // Added again because _remove may have taken the wall off its parent.
    if (auto root = h->adLayer()) root->addChild(shared_from_this());
  }
  setX(0);
  setY(0);
  // The mark goes on before the wrapper starts: with a kept page the wrapper calls _complete at
  // once, which hides the mark, and the reverse order would leave it running over a finished page.
  if (stat != 2 || clickWall_) showLoading(true);
  adZengamen->_start();
}

void Appjisha::_complete() {
  showLoading(false);
  stat = 2;
  setX(0);
  setY(0);
}

void Appjisha::_error() {
  // Any value but 2 also makes the next start show the loading mark.
  stat = 9;  // the wall stays up, with its loading mark, until the player closes it
}

void Appjisha::call_stop(int flag) {
  setX(PARK);
  setY(PARK);
  // The wrapper's StartFlg drops before closed calls the host, so the manager already sees the
  // wall as down if that callback asks for another stop.
  adZengamen->_stop();
  (void)flag;
  closed();
}

void Appjisha::closed() {
  if (auto h = oya_.lock()) h->call_appJisha_stop(0);
}

void Appjisha::_chudan() {
  // Only the web view is parked; StartFlg stays set, so _onActive can bring a loaded page back.
  adZengamen->_chudan();
}

void Appjisha::_onActive() {
  adZengamen->_onActive();
}

// Takes the wall down without closed, so the host gets no stop callback.
void Appjisha::_remove() {
  closeListener_.reset();
  if (auto p = parent()) p->removeChild(shared_from_this());
  adZengamen->_stop();
}

// -- the click-reward wall --

ClickReword::ClickReword(std::weak_ptr<AdHost> oya, std::shared_ptr<rt::Stage> stage,
                         const std::string& domain, int appID, const std::string& vNo,
                         const std::string& haikei, const std::string& closeBtn,
                         const std::string& title)
    : Appjisha("ClickReword", std::move(oya), std::move(stage), domain, appID, vNo, haikei,
               closeBtn, title, "/prof/wall_ad.php") {}

void ClickReword::onConstruct() {
  Appjisha::onConstruct();
  // A borrowed pointer to the wrapper the base has just made; adZengamen keeps the ownership.
  adClick = adZengamen.get();
}

bool ClickReword::_link_followed(const std::string&) {
  // The host hears of the click before the stop that call_stop brings. Returning true then makes
  // the wrapper cancel the navigation and open the link in the system browser.
  if (auto h = oya_.lock()) h->call_clickreword_click();
  call_stop();
  return true;
}

void ClickReword::closed() {
  if (auto h = oya_.lock()) h->call_clickreword_stop();
}
