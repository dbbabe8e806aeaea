/*
 * Keeps game time and turns it into growth and wetness. Time reaches the counters by two paths:
 * _play_loop credits whole seconds while the game runs, and _houchi_get_money credits the absence
 * since the stored save time. Growth points and wetness seconds live in members and reach the
 * store through _saving, whereas the wet level is read from and written to the store directly.
 * _time_initialize must load the members before the catch-up, which adds to them. Both paths share
 * the base backMs, which has to move once time is credited.
 */
#include "state/StatusManager.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Clock.h"
#include "state/MyFileObject.h"
#include "state/OrderListManager.h"
#include "state/Pro.h"
#include "state/RuleConstants.h"
#include "state/SaveDataKeys.h"
#include "state/StateSounds.h"
#include "state/StatusManagerRules.h"

StatusManager::StatusManager(std::shared_ptr<MyFileObject> so, const Pro& pro, Hooks hooks,
                             const rt::Clock* clock)
    : so_(std::move(so)), pro_(pro), hooks_(std::move(hooks)), clock_(clock) {
  PlayTimer = this->clock().wallMs();
  // The offset between the two clocks is fixed once: wall 1000000 and monotonic 400 give 999600,
  // so at monotonic 1400 the game clock shows 1001000. Changing the device's time during play does
  // not move it.
  base_timer = PlayTimer - static_cast<double>(this->clock().monoMs());

  rt::Value d = data();
  if (savekeys::plainInt(d, "ini") != 0) {
    set_shoji_point(savekeys::clampedReal(d.get("shoji_point"), 0, savekeys::POINT_MAX, 0));
  }

  // A missing or unusable stamp becomes 0, which makes the test below replace it at once. A good
  // one stays until 72000000 ms, or 20 hours, have passed.
  double login = 0;
  if (!savekeys::finiteNumber(d.get("back_login_time"), &login)) {
    login = 0;
    d.set("back_login_time", 0.0);
  }
  if (PlayTimer >= login + LOGIN_INTERVAL_MS) d.set("back_login_time", PlayTimer);

  // Without a usable save time the tick stays idle; measuring from 0 would count the whole time
  // since the epoch.
  backSet_ = savekeys::backPlayTime(d, &backMs);
  if (!backSet_) backMs = 0;
}

rt::Value StatusManager::data() const {
  return so_ ? so_->data : rt::Value();
}

const rt::Clock& StatusManager::clock() const {
  return clock_ ? *clock_ : rt::clock();
}

double StatusManager::_get_timer() const {
  return base_timer + static_cast<double>(clock().monoMs());
}

double StatusManager::duration(int level) const {
  return pro_.getWetMaxTime(level);
}

double StatusManager::threshold(int orderNo) const {
  return OrderListManager::forOrder(pro_, orderNo).get_seichou_time;
}

void StatusManager::storeWetLv(int level) {
  data().set("wet_lv", std::max(level, 1));
}

// Heard only while _nextScene is SCENE_KANSHO. The hook is tested first because calling an empty
// std::function throws.
void StatusManager::playWetSound(int step) {
  if (step == 0 || _nextScene != SCENE_KANSHO || !hooks_.playSE) return;
  hooks_.playSE(step > 0 ? StateSounds::SE_WET_UP : StateSounds::SE_WET_DOWN);
}

// A suspended tick returns before sampling, leaving now_timer, the base and the carry as they
// were.
void StatusManager::_play_loop() {
  if (hooks_.isSuspended && hooks_.isSuspended()) return;
  now_timer = _get_timer();
  if (!backSet_) return;
  gameclock::Tick t = gameclock::tick(now_timer, backMs, choka);
  // The remainder is kept even when no whole second came out; dropping it would lose the fractions
  // of short frames.
  choka = t.carry;
  if (t.rebase) backMs = now_timer;
  if (t.seconds <= 0) return;
  if (sonzai_plant_cnt == 1) {
    // Growth of the elapsed seconds counts at the level held before the wetness wears down.
    int level = savekeys::wetLv(data());
    seichou_cnt_now += t.seconds * Pro::getValueChangedByWet(level);
    _update_wet_time(-t.seconds);
  }
}

void StatusManager::_time_initialize() {
  rt::Value d = data();
  seichou_cnt_now = 0;
  seichou_cnt_max = 0;
  sonzai_plant_cnt = 0;
  int orderNo = savekeys::orderNo(d);
  if (orderNo > 0 && savekeys::orderLv(d) < RuleConstants::PLANT_RANK_MAX) {
    seichou_cnt_now = savekeys::orderSeichoPoint(d);
    seichou_cnt_max = threshold(orderNo);
    sonzai_plant_cnt = 1;
  }
  // Held to the full time of the current level, so a stored value larger than the level allows
  // cannot put getWetPer above 1.
  wet_time_limit = std::min(savekeys::wetTimeLimit(d), duration(savekeys::wetLv(d)));
}

// Reloads the counters from the store, so growth or wetness gained since the last _saving is
// replaced by the stored values.
void StatusManager::_gameStart() {
  double now = _get_timer();
  data().set("back_play_time", now);
  backMs = now;
  backSet_ = true;
  _time_initialize();
}

// The order number comes from the store but the rank from the argument, so a new order has to be
// stored before this call. Growth restarts at 0 and any surplus over the old threshold is dropped.
// At the top rank the counters keep their values.
void StatusManager::_time_reload(int rank) {
  int orderNo = savekeys::orderNo(data());
  if (orderNo == 0) {
    seichou_cnt_now = 0;
    seichou_cnt_max = 0;
    sonzai_plant_cnt = 0;
  } else if (rank < RuleConstants::PLANT_RANK_MAX) {
    seichou_cnt_now = 0;
    seichou_cnt_max = threshold(orderNo);
    sonzai_plant_cnt = 1;
  } else {
    sonzai_plant_cnt = 1;
  }
}

void StatusManager::_time_reset() {
  now_timer = _get_timer();
  backMs = now_timer;
  backSet_ = true;
}

bool StatusManager::_houchi_get_money() {
  rt::Value d = data();
  PlayTimer = _get_timer();
  double base = 0;
  double away = 0;
  // A stamp that is no usable time credits nothing rather than decades of absence.
  if (savekeys::backPlayTime(d, &base)) away = std::max(std::floor((PlayTimer - base) / 1000), 0.0);

  // Only whole spawn intervals count, and the rest of the absence is not carried over. The cap is
  // applied before the cast, so a very long absence still fits an int.
  double spirits =
      std::floor(away / (RuleConstants::SPAWN_TIME / 1000.0)) + savekeys::kodamaCount(d);
  d.set("kodamaCount", static_cast<int>(std::min<double>(spirits, RuleConstants::TAMA_MAX)));

  auto dur = [this](int level) { return duration(level); };
  // One absence can cross several wet levels, each with its own growth rate. The walk therefore
  // returns the seconds spent at each level, which growthOf weighs below.
  gameclock::WalkDown w = gameclock::walkDown(savekeys::wetLv(d), wet_time_limit, away, dur);
  wet_time_limit = w.seconds;
  storeWetLv(w.level);

  if (sonzai_plant_cnt == 1) {
    seichou_cnt_now += gameclock::growthOf(w.perLevel, Pro::VALUE_CHANGED_BY_WET);
  }

  // The credited absence and its end are stored together, so that whatever flush follows
  // (the growing screen flushes at once) never pairs the new spirits, wetness and growth with
  // the old save time: a crash before the next save point must not credit it again.
  d.set("back_play_time", PlayTimer);
  _saving();
  // Moves the tick base to the same instant; otherwise the next tick would credit the absence a
  // second time.
  backMs = PlayTimer;
  backSet_ = true;

  return away >= RuleConstants::HOUCHI_SECONDS && houchi_get_goukei > 0;
}

// The seconds change in memory on each call, but the store is written only when the level steps.
void StatusManager::_update_wet_time(double seconds) {
  rt::Value d = data();
  auto dur = [this](int level) { return duration(level); };
  gameclock::Wetness w = gameclock::addWet(savekeys::wetLv(d), wet_time_limit, seconds, dur);
  wet_time_limit = w.seconds;
  if (w.step != 0) {
    storeWetLv(w.level);
    playWetSound(w.step);
  }
}

bool StatusManager::isMaxWetTime() const {
  int level = savekeys::wetLv(data());
  // Allows a little over a second of wear, so a bottle just filled still counts as full. If the
  // full time were 600, 599 would pass and 598 would not.
  return level == Pro::WET_MAX_LV && wet_time_limit + 1.2 > duration(level);
}

void StatusManager::_max_wet_lv() {
  storeWetLv(Pro::WET_MAX_LV);
  wet_time_limit = duration(Pro::WET_MAX_LV);
}

double StatusManager::getWetPer() const {
  double full = duration(savekeys::wetLv(data()));
  return full > 0 ? wet_time_limit / full : 0;
}

// Counterpart of getWetPer: a fraction read before the full time changes can be applied after it.
// Half of 600 is 300 seconds, and half of 800 becomes 400.
void StatusManager::updateWetKeepWithPer(double fraction) {
  if (!std::isfinite(fraction)) return;
  wet_time_limit = duration(savekeys::wetLv(data())) * std::max(fraction, 0.0);
}

void StatusManager::setKodamaTime(int growthSeconds) {
  seichou_cnt_now += growthSeconds;
}

bool StatusManager::_seichou_check() const {
  // Tested first because _time_reload leaves the counters alone at the top rank; growth already
  // past the threshold would keep reporting a rank-up.
  if (savekeys::orderLv(data()) == RuleConstants::PLANT_RANK_MAX) return false;
  return seichou_cnt_max - seichou_cnt_now <= 0;
}

double StatusManager::_get_time_limit() const {
  return std::max(seichou_cnt_max - seichou_cnt_now, 0.0);
}

// The wet level is not written here because storeWetLv has already put it in the store.
void StatusManager::_saving() {
  rt::Value d = data();
  d.set("order_seicho_point", seichou_cnt_now);
  d.set("wet_time_limit", wet_time_limit);
}

void StatusManager::set_shoji_point(double v) {
  // The finite test must come before the clamp, since std::clamp passes NaN through. Infinity
  // becomes 0, not the maximum.
  _shoji_point = std::isfinite(v) ? std::clamp(v, 0.0, savekeys::POINT_MAX) : 0;
}
