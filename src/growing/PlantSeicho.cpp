/*
 * Polls the growing order for readiness and passes on the growth bonus, reaching the game only
 * through the callbacks in source_. Each full check refreshes the cached points and target and,
 * once growth is ready, sets isZeroTime, which silences later polls until _set or _fast_reset
 * clears it. After _remove empties the callbacks, the timer reads 0 and no check gets past the
 * cool-down.
 */
#include "growing/PlantSeicho.h"

#include "frame/Main.h"
#include "platform/device/Clock.h"
#include "state/Pro.h"
#include "state/SaveData.h"
#include "state/StatusManager.h"

PlantSeicho::Source PlantSeicho::Source::fromMain() {
  // The callbacks hold the application weakly and lock it on each call, so they don't extend its
  // life; once it or the needed part is gone they give 0 or false, or do nothing.
  std::weak_ptr<Main> w = Main::getInstance();
  Source s;
  s.timer = [] { return rt::getTimer(); };
  s.orderNo = [w] {
    auto m = w.lock();
    return m && m->saveData ? m->saveData->order_no_load() : 0;
  };
  s.rank = [w] {
    auto m = w.lock();
    return m && m->saveData ? m->saveData->order_lv_load() : 0;
  };
  s.points = [w] {
    auto m = w.lock();
    return m && m->statusManager ? m->statusManager->_get_seichou_cnt_now() : 0.0;
  };
  s.target = [w] {
    auto m = w.lock();
    return m && m->statusManager ? m->statusManager->_get_seichou_cnt_max() : 0.0;
  };
  s.alerted = [w] {
    auto m = w.lock();
    return m && m->pro && m->pro->isSeichoAlert;
  };
  s.markAlerted = [w] {
    if (auto m = w.lock(); m && m->pro) m->pro->isSeichoAlert = true;
  };
  s.addGrowth = [w](int seconds) {
    if (auto m = w.lock(); m && m->statusManager) m->statusManager->setKodamaTime(seconds);
  };
  return s;
}

bool PlantSeicho::isReady(double points, double target, int rank, int orderNo) {
  // Reaching the target exactly is enough: 120 of 120 is ready, while 119.5 of 120 is not.
  return target - points <= 0 && rank != 5 && orderNo > 0;
}

PlantSeicho::PlantSeicho(Source source) : source_(std::move(source)) {}

void PlantSeicho::_set() {
  isZeroTime = false;
  if (source_.points) seichou_cnt_now = source_.points();
  if (source_.target) seichou_cnt_max = source_.target();
}

int PlantSeicho::_seichou_checker_flg() {
  if (isZeroTime) return 0;
  const int64_t now = source_.timer ? source_.timer() : 0;
  if (now <= cool_time) return 0;
  // A check at 5000 ms stores 6000; calls up to and including 6000 return 0, and 6001 is the first
  // to check again.
  cool_time = now + ONE_SEC;
  const int rank = source_.rank ? source_.rank() : 0;
  const int order = source_.orderNo ? source_.orderNo() : 0;
  seichou_cnt_now = source_.points ? source_.points() : 0;
  seichou_cnt_max = source_.target ? source_.target() : 0;
  if (!isReady(seichou_cnt_now, seichou_cnt_max, rank, order)) return 0;
  isZeroTime = true;
  if (source_.alerted && source_.alerted()) return TIME_ZERO_TUCHI_FLG;
  if (source_.markAlerted) source_.markAlerted();
  return TIME_ZERO_BELLING_FLG;
}

void PlantSeicho::_kodama_plus(int count) {
  if (count > 0 && source_.addGrowth) source_.addGrowth(KIRIFUKI_PLUS * count);
}
