#include "ads/AdManager.h"

#include <utility>

#include "ads/Ad.h"
#include "ads/AdHost.h"
#include "ads/InterAdMC.h"
#include "ads/Zengamen.h"
#include "platform/device/Clock.h"
#include "platform/display/DisplayObjectContainer.h"

AdManager::AdManager(std::weak_ptr<AdHost> app, std::string host, int appId, std::string prefix,
                     std::string vNo)
    : host(std::move(host)),
      appId(appId),
      prefix(std::move(prefix)),
      vNo(std::move(vNo)),
      app_(std::move(app)) {}

void AdManager::useJishaZengamen(double backAlpha) {
  zengamen = std::make_shared<Zengamen>(backAlpha);
  zengamen->setX(Zengamen::PARK);
  zengamen->setY(Zengamen::PARK);
}

void AdManager::useJishaWall(std::string, std::string, std::string) {
  wallUsed_ = true;
}

void AdManager::useInterAdMC() {
  if (!interAdMC) interAdMC = std::make_shared<InterAdMC>();
}

std::shared_ptr<Ad> AdManager::addFotter() {
  int w = 640;
  if (auto m = app_.lock()) w = m->adDisplayWidth();
  auto ad = std::make_shared<Ad>(w, 100, 60);
  slots.push_back(ad);
  return ad;
}

std::shared_ptr<Ad> AdManager::addRectangle(int width) {
  auto ad = std::make_shared<Ad>(width, 500 * width / 600, 60);
  slots.push_back(ad);
  return ad;
}

bool AdManager::acceptableTitle(const std::string& title) {
  if (title.empty()) return false;
  for (const char* bad : {"404", "Not", "ページが"})
    if (title.find(bad) != std::string::npos) return false;
  return true;
}

void AdManager::_on_page_title(const std::string& title) {
  if (acceptableTitle(title)) sinsa_ = true;
}

void AdManager::_adChudanAll() {
  for (auto& s : slots) s->_chudan();
}
void AdManager::_adActiveAll() {
  for (auto& s : slots) s->_active();
}
void AdManager::_adStopAll() {
  for (auto& s : slots) s->_stop();
}

bool AdManager::_is_disp_interAdMC() const {
  return interAdMC && interAdMC->displayed;
}

void AdManager::_start_jishaZengamen() {
  ++zengamenCnt;
  ++zengamenStarts_;
  _stop_interAdMC();
  _stop_jishaWall();
  _adChudanAll();
  // No page can be fetched while no ads are served: the overlay reports its load failure at
  // once and stays hidden, so the slots resume.
  if (auto m = app_.lock()) m->call_zengamen_ng();
}

void AdManager::_start_jishaWall() {
  if (!wallUsed_) return;
  _stop_interAdMC();
  _stop_jishaZengamen();
  _adChudanAll();
  // The wall's outside page is not fetched while no ads are served; it closes at once.
  if (auto m = app_.lock()) m->call_appJisha_stop(0);
}

void AdManager::_stop_jishaZengamen() {
  if (!zengamenShown_) return;
  zengamenShown_ = false;
  if (zengamen && zengamen->parent()) zengamen->parent()->removeChild(zengamen);
  if (zengamen) {
    zengamen->setX(Zengamen::PARK);
    zengamen->setY(Zengamen::PARK);
  }
  if (auto m = app_.lock()) m->call_zengamen_stop(0);
}

void AdManager::_stop_jishaWall() {
  if (!wallShown_) return;
  wallShown_ = false;
  if (auto m = app_.lock()) m->call_appJisha_stop(0);
}

void AdManager::_stop_interAdMC() {
  if (!_is_disp_interAdMC()) return;
  interAdMC->displayed = false;
  interAdMC->lastCMTime = rt::nowSeconds();
  if (interAdMC->parent()) interAdMC->parent()->removeChild(interAdMC);
}

bool AdManager::_start_interAdMC() {
  if (!sinsa_ || !interAdMC) return false;
  _stop_jishaWall();
  _stop_jishaZengamen();
  _adChudanAll();
  interAdMC->displayed = true;
  interAdMC->kirikaeCntNow = 0;
  interAdMC->lastCMTime = rt::nowSeconds();
  if (auto m = app_.lock())
    if (auto layer = m->adLayer()) layer->addChild(interAdMC);
  return true;
}
