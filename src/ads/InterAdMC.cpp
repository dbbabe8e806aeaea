/*
 * Lays out the interstitial's art and picks its frame and picture, leaving slots and timing to the
 * base class. onConstruct hands the found children to _ini, and each start override lets the base
 * show first, so a refused show changes neither frame nor picture.
 */
#include "ads/InterAdMC.h"

#include <utility>

#include "ads/AdHost.h"
#include "ads/AdUtil.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/device/Log.h"

RT_SYMBOL_NEEDS(InterAdMC, {.symbol = "InterAdMC", .frame = 2},
                {.symbol = "InterAdMC", .child = "ad_dummy"},
                {.symbol = "InterAdMC", .child = "close_btn"},
                {.symbol = "InterAdMC", .child = "waku"},
                {.symbol = "InterAdMC", .child = "waku._photo"},
                {.symbol = "InterAdMC", .child = "waku._setsumei"});

InterAdMC::InterAdMC(std::weak_ptr<AdHost> main, std::weak_ptr<AdManager> adManager,
                     std::string url)
    : BaseInterAdMC(SYMBOL, std::move(main), std::move(adManager), std::move(url)) {
  setClassName(SYMBOL);
  setName("interAdMC");
}

void InterAdMC::onConstruct() {
  setVisible(false);
  stop();
  auto ad_dummy = getChildByName("ad_dummy");
  auto close_btn = getChildByName("close_btn");
  waku_ = std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("waku"));
  if (!ad_dummy || !close_btn || !waku_)
    rt::logError("InterAdMC", "the interstitial's art lacks ad_dummy, close_btn or waku");
  _ini(ad_dummy, close_btn);
  // The shift is made and waku's height noted on frame 1, because _start goes back to that frame
  // and restores that height. A display height of 1136 moves all three down by 8.
  gotoAndStop(1);
  int dH = 1120;
  if (auto m = main_.lock()) dH = m->adDisplayHeight();
  const double down = (dH - 1120) / 2.0;
  for (const auto& c :
       {ad_dummyddd, std::static_pointer_cast<rt::DisplayObject>(waku_), close_btn_dd})
    if (c) c->setY(c->y() + down);
  if (waku_) _waku_under_y = waku_->y();
  gotoAndStop(2);
}

void InterAdMC::pickPicture() {
  // One number drives both clips, so the caption belongs to the picture. A start while the ad is
  // already up returns true from the base and draws again.
  pictureNo_ = AdUtil::xGetRandom(1, PICTURES);
  if (!waku_) return;
  for (const char* n : {"_photo", "_setsumei"})
    if (auto mc = std::dynamic_pointer_cast<rt::MovieClip>(waku_->getChildByName(n)))
      mc->gotoAndStop(pictureNo_);
}

bool InterAdMC::_start() {
  if (!BaseInterAdMC::_start()) return false;
  gotoAndStop(1);
  if (waku_) waku_->setY(_waku_under_y);
  pickPicture();
  return true;
}

bool InterAdMC::_start_houchi() {
  if (!BaseInterAdMC::_start_houchi()) return false;
  gotoAndStop(2);
  pickPicture();
  return true;
}
