/*
 * Shows the growing order on the top bar by pulling from the save data, the status manager and the
 * order list, and passing the numbers through headerrules. onConstruct lays the bar out and fills
 * it once, _set wires the buttons, and _play_loop then refreshes texts and gauge at intervals and
 * steps the hourglass. The light-and-flash over the gauge is a separate state machine, started by
 * startBarAnimation and advanced by play_loop_for_bar. Main is held weakly and locked for each
 * use, so the readers fall back to empty or zero values once it is gone or _remove has run.
 */
#include "growing/Header.h"

#include "ads/AdManager.h"
#include "frame/BitmapDataMaster.h"
#include "frame/Main.h"
#include "frame/MyClickManager.h"
#include "frame/PopUpBase.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "growing/HeaderRules.h"
#include "growing/SandClockAnimation.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "state/OrderListManager.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

RT_SYMBOL_NEEDS(
    Header, {.symbol = "Header"}, {.symbol = "Header", .child = "toJisha"},
    {.symbol = "Header", .child = "toHelp"}, {.symbol = "Header", .child = "toSetting"},
    {.symbol = "Header", .child = "toDouga.ticket_cnt_text"},
    {.symbol = "Header", .child = "toDouga._kakudai"},
    {.symbol = "Header", .child = "bottle_name_text"}, {.symbol = "Header", .child = "bottleIcon"},
    {.symbol = "HeaderBottleIcon", .frame = 5}, {.symbol = "Header", .child = "titleBack"},
    {.symbol = "Header", .child = "time_to_grow"}, {.symbol = "Header", .child = "total_time_text"},
    {.symbol = "Header", .child = "seichou_gauge.bar"},
    {.symbol = "Header", .child = "seichou_gauge.seichouBarAnimation.lightingBar"},
    {.symbol = "Header", .child = "seichou_gauge.seichouBarAnimation.flashingBar"},
    {.symbol = "HeaderBarAnimation", .frame = 22}, {.symbol = "HeaderBarAnimation", .stop = 22},
    {.symbol = "HeaderLightingBar", .frame = 4}, {.symbol = "HeaderFlashingBar", .frame = 4},
    {.symbol = "Header", .child = "seichou_value_text"},
    {.symbol = "Header", .child = "sandClockAnime"},
    {.symbol = "Header", .child = "midashi_mc._in"}, {.symbol = "HeaderHeadingIn", .frame = 7},
    {.symbol = "Header", .child = "_status_mc"}, {.symbol = "Header", .child = "_kougousei"});

namespace {

// The buttons, and the parts that take no touches; all of them keep to the top edge of a taller
// display.
constexpr const char* kButtons[] = {"toJisha", "toHelp", "toSetting", "toDouga"};
// These parts are closed to taps in onConstruct and moved by fitToDisplay, while kButtons are
// moved there and unregistered in _remove. A new child of the bar belongs in one of the two lists,
// or it stays behind on a taller display.
constexpr const char* kParts[] = {"bottle_name_text",   "bottleIcon",      "titleBack",
                                  "time_to_grow",       "total_time_text", "seichou_gauge",
                                  "seichou_value_text", "sandClockAnime",  "midashi_mc",
                                  "_status_mc",         "_kougousei"};

// Frames of seichouBarAnimation: the lighting plays from 2, the flash from 20, and 22 is where a
// bar shown without the run-up is parked.
constexpr int kLightingStart = 2;
constexpr int kFlashingStart = 20;
constexpr int kFlashingSteady = 22;

}  // namespace

Header::Header()
    : rt::MovieClip(SYMBOL), main_(Main::getInstance()), playSE_(PopUpBase::context().playSE) {
  setName("header");
}

Header::~Header() = default;

// 0 means that no order is growing, and it is also the answer when Main or its save data is
// absent, so callers need just one test.
int Header::orderNo() const {
  auto m = app();
  return m && m->saveData ? m->saveData->order_no_load() : 0;
}

int Header::orderRank() const {
  auto m = app();
  return m && m->saveData ? m->saveData->order_lv_load() : 0;
}

void Header::onConstruct() {
  using namespace cliputil;
  setX(0);
  setY(0);
  setMouseEnabled(false);
  sandClock_ = std::make_unique<SandClockAnimation>(clipAt(*this, "sandClockAnime"));
  std::weak_ptr<Main> w = main_;
  sandClock_->orderGrows = [w] {
    auto m = w.lock();
    return m && m->saveData && m->saveData->order_no_load() != 0;
  };
  for (const char* n : {"toJisha", "toDouga"}) noChildTaps(childAt(*this, n));
  for (const char* n : kParts) takeNoTaps(childAt(*this, n));
  fitToDisplay();
  if (auto douga = clipAt(*this, "toDouga")) douga->setVisible(false);

  auto m = app();
  const int scene = m && m->statusManager ? m->statusManager->_nextScene : 0;
  if (auto heading = clipAt(*this, "midashi_mc")) {
    heading->setVisible(true);
    if (auto in = clipAt(*heading, "_in")) {
      // The heading follows the scene being entered: frame 5 for the catalog, 7 for the free
      // bottle, 6 for the others.
      in->gotoAndStop(scene == StatusManager::SCENE_CATALOG       ? 5
                      : scene == StatusManager::SCENE_FREE_BOTTLE ? 7
                                                                  : 6);
    }
  }
  // Sampled once, here. _play_loop uses this flag to decide whether to refresh, whereas the
  // refresh methods read the stored order number afresh.
  isGrowing_ = orderNo() != 0;
  refreshTitle();
  refreshGauge();
  _update_ticket_cnt();

  // The clip must be looked up before the calls below, which do nothing visible without it. The
  // bar starts hidden and is shown again just for the two cases that follow.
  barAnimation_ = clipAt(*this, "seichou_gauge.seichouBarAnimation");
  finishBarAnimation();
  const int rank = orderRank();
  // A completed order has no next rank to light, so it shows level 4, the level that rank 4 also
  // uses.
  if (isGrowing_ && rank >= Main::PLANT_RANK_MAX) startBarAnimationForFlashing(4);
  if (isGrowing_ && scene != StatusManager::SCENE_KANSHO && m && m->pro && m->pro->isSeichoAlert &&
      rank >= 1 && rank < Main::PLANT_RANK_MAX)
    startBarAnimationForFlashing(rank);
}

// The shift is half the extra height: a display 100 units taller than the stage moves each part up
// by 50. It is relative to the current position, so a second call would move everything again;
// onConstruct calls it once.
void Header::fitToDisplay() {
  auto m = app();
  if (!m) return;
  const double d = (m->displayHeight - Main::stageHeight) / 2.0;
  if (d == 0) return;
  auto fit = [&](const char* n) {
    if (auto c = cliputil::childAt(*this, n)) c->setY(c->y() - d);
  };
  for (const char* n : kButtons) fit(n);
  for (const char* n : kParts) fit(n);
}

void Header::registerButton(const std::string& name, TapHandler handler) {
  auto m = app();
  auto obj = cliputil::childAt(*this, name);
  if (!m || !m->myClickManager || !obj) return;
  m->myClickManager->addEventListener(obj, std::move(handler));
}

void Header::_set(TapHandler video, TapHandler help, TapHandler setting) {
  // The stored handler captures Main weakly, so a registered button does not keep Main alive.
  std::weak_ptr<Main> w = main_;
  registerButton("toJisha", [w](rt::MouseEvent&) {
    if (auto m = w.lock(); m && m->adManager) m->adManager->_start_jishaWall();
  });
  registerButton("toDouga", std::move(video));
  registerButton("toHelp", std::move(help));
  registerButton("toSetting", std::move(setting));
  refreshTime();
  refreshGauge();
}

void Header::_play_loop(bool force) {
  if (isGrowing_) {
    // cnt_ climbs from 0 to 20 over twenty calls and the next call refreshes, so an unforced
    // refresh comes on every 21st call.
    if (cnt_ >= timeInterval) {
      refreshTime();
      refreshGauge();
      cnt_ = 0;
      // refreshTime raises this flag when the shown second has changed, so it has to run first. A
      // change noticed by a forced refresh or by _set stays pending until the next interval, which
      // then turns the glass.
      if (isUpdateTime_) {
        isUpdateTime_ = false;
        sandClock_->startAnimation();
      }
      auto m = app();
      sandClock_->switchFallingSpeed(m && m->saveData ? m->saveData->wet_lv_load() : 1);
    } else if (force) {
      refreshTime();
      refreshGauge();
      refreshTitle();
      cnt_ = 0;
    } else {
      ++cnt_;
    }
  }
  // After _remove there is no Main to ask, and the missing time limit would read as 0, the same as
  // growth being ready.
  if (removed_) return;
  auto m = app();
  const double left = m && m->statusManager ? m->statusManager->_get_time_limit() : 0;
  sandClock_->play_loop(!(left > 0));
}

void Header::refreshTime() {
  auto m = app();
  const int no = orderNo();
  if (no == 0 || !m || !m->statusManager || !m->pro) {
    cliputil::setText(*this, "time_to_grow", "");
    cliputil::setText(*this, "total_time_text", "");
    return;
  }
  const int rank = orderRank();
  double t = 0;
  if (rank < Main::PLANT_RANK_MAX) {
    t = std::max(0.0, m->statusManager->_get_time_limit());
    // lastSecond_ starts at -1, which no shown second equals, so the first pass below the top rank
    // counts as a change. At the top rank t stays 0 and no second is tracked.
    const int second = headerrules::shownSecond(t);
    if (second != lastSecond_) isUpdateTime_ = true;
    lastSecond_ = second;
  }
  cliputil::setText(*this, "time_to_grow", headerrules::timeToGrowText(rank, t));
  const double perRank = OrderListManager::forOrder(*m->pro, no).get_seichou_time;
  cliputil::setText(*this, "total_time_text", headerrules::totalTimeText(rank, t, perRank));
}

void Header::refreshGauge() {
  auto m = app();
  auto bar = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
      cliputil::childAt(*this, "seichou_gauge.bar"));
  // The old picture goes first, so that the bar holds at most one bitmap and is empty when there
  // is no order.
  if (bar) bar->removeChildren();
  if (orderNo() == 0 || !m || !m->statusManager) {
    gaugeFrame_ = -1;
    cliputil::setText(*this, "seichou_value_text", "0%");
    return;
  }
  const double p = headerrules::progress(m->statusManager->_get_seichou_cnt_now(),
                                         m->statusManager->_get_seichou_cnt_max());
  // For example, rank 2 with 30 of 60 points gives p = 0.5, frame 19 + floor(10.5) = 29 and 25 +
  // floor(12.5) = 37%.
  const auto g = headerrules::growthGauge(orderRank(), p);
  gaugeFrame_ = g.frame;
  if (bar && m->bitmapDataMaster) {
    const auto& frames = m->bitmapDataMaster->seichouBitDataVec_cash();
    // The cache may be shorter than the gauge or hold empty entries; the bar then stays empty, but
    // the percentage below is still written.
    if (g.frame >= 0 && g.frame < static_cast<int>(frames.size()) && frames[g.frame]) {
      auto bmp = std::make_shared<rt::Bitmap>(frames[g.frame]);
      bmp->setX(0);
      bmp->setY(-frames[g.frame]->height() / 2.0);
      bar->addChild(bmp);
    }
  }
  cliputil::setText(*this, "seichou_value_text", std::to_string(g.percent) + "%");
}

void Header::refreshTitle() {
  auto m = app();
  const int no = orderNo();
  auto icon = cliputil::clipAt(*this, "bottleIcon");
  auto back = cliputil::childAt(*this, "titleBack");
  if (no == 0 || !m || !m->pro) {
    cliputil::setText(*this, "bottle_name_text", "");
    if (icon) icon->setVisible(false);
    if (back) back->setVisible(false);
    return;
  }
  if (icon) {
    icon->setVisible(true);
    // The order's series number is used directly as the icon's frame.
    icon->gotoAndStop(Pro::orderSeries(no));
  }
  if (back) back->setVisible(true);
  cliputil::setText(*this, "bottle_name_text", OrderListManager::forOrder(*m->pro, no).title);
}

void Header::_update_ticket_cnt() {
  auto m = app();
  const int n = m && m->saveData ? m->saveData->ticket_cnt_load() : 0;
  cliputil::setText(*this, "toDouga.ticket_cnt_text", "×" + std::to_string(n));
}

void Header::showBar(int level, bool lighting) {
  if (!barAnimation_) return;
  barAnimation_->setVisible(true);
  auto light = cliputil::clipAt(*barAnimation_, "lightingBar");
  auto flash = cliputil::clipAt(*barAnimation_, "flashingBar");
  if (light) {
    // The level is a frame number within both bars. Both are set even though one is hidden,
    // because play_loop_for_bar later reveals the flashing bar without choosing a level.
    light->gotoAndStop(level);
    light->setVisible(lighting);
  }
  if (flash) {
    flash->gotoAndStop(level);
    flash->setVisible(!lighting);
  }
}

void Header::startBarAnimation(int level) {
  showBar(level, true);
  if (barAnimation_) barAnimation_->gotoAndPlay(kLightingStart);
  barState_ = LIGHTING_ANIMATION;
}

void Header::startBarAnimationForFlashing(int level) {
  showBar(level, false);
  if (barAnimation_) barAnimation_->gotoAndStop(kFlashingSteady);
  // Starting in the finished state keeps play_loop_for_bar from playing the sound or reporting 1
  // for a bar that was merely put up.
  barState_ = FINISH_ANIMATION;
}

void Header::finishBarAnimation() {
  barState_ = NO_ANIMATION;
  if (barAnimation_) barAnimation_->setVisible(false);
}

// Each stage waits for the clip to stop: lighting leads to the flash and its sound, and the flash
// leads to a single 1. The bar stays visible afterwards until finishBarAnimation hides it.
int Header::play_loop_for_bar() {
  if (!barAnimation_) return 0;
  if (barState_ == LIGHTING_ANIMATION && !barAnimation_->isPlaying()) {
    barState_ = FLASHING_ANIMATION;
    if (auto flash = cliputil::clipAt(*barAnimation_, "flashingBar")) flash->setVisible(true);
    barAnimation_->gotoAndPlay(kFlashingStart);
    if (playSE_) playSE_(SoundMaster::SE_BAR_REACH);
    return 0;
  }
  if (barState_ == FLASHING_ANIMATION && !barAnimation_->isPlaying()) {
    barState_ = FINISH_ANIMATION;
    return 1;
  }
  return 0;
}

void Header::_remove() {
  // The listeners must go before main_ is reset, since the click manager is reached through it.
  if (auto m = app(); m && m->myClickManager)
    for (const char* n : kButtons)
      if (auto b = cliputil::childAt(*this, n)) m->myClickManager->removeEventListener(b);
  removed_ = true;
  main_.reset();
}
