#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/store/Value.h"

namespace rt {
class Clock;
}
class MyFileObject;
class Pro;

// The game clock and the engine of growth. The clock is the wall clock at construction carried
// forward by the monotonic timer, in ms since the epoch; it holds the growing order's growth
// points and the seconds left in the current wet level, which reach the main store at every
// save point through _saving. The wet level itself lives in the store (`wet_lv`).
//
// Built by the application object before the game-state record exists: it reads and writes the
// keys it owns directly on the main store, through the same checked readers as the record.
class StatusManager {
 public:
  // What the application object supplies.
  struct Hooks {
    std::function<bool()> isSuspended;                  // chudanFlg of the application object
    std::function<void(const std::string& id)> playSE;  // the sound front's effects
  };

  static constexpr int SCENE_TITLE = 1;
  static constexpr int SCENE_KANSHO = 3;
  static constexpr int SCENE_SHOP = 4;
  static constexpr int SCENE_ZUKAN = 5;
  static constexpr int SCENE_OPTION = 6;
  static constexpr int SCENE_KISEKAE = 8;
  static constexpr int SCENE_SHOP_IN = 9;
  static constexpr int SCENE_ORDER = 11;
  static constexpr int SCENE_CATALOG = 12;
  static constexpr int SCENE_FREE_BOTTLE = 13;
  static constexpr int MAX_SEC = 1000;
  // A daily-login stamp is replaced once this much later.
  static constexpr double LOGIN_INTERVAL_MS = 72000000;

  // `pro` must outlive the clock. A null clock reads the installed rt::clock() at each use.
  StatusManager(std::shared_ptr<MyFileObject> so, const Pro& pro, Hooks hooks = {},
                const rt::Clock* clock = nullptr);
  StatusManager(const StatusManager&) = delete;
  StatusManager& operator=(const StatusManager&) = delete;

  // The game clock now, and as sampled by the last tick (or _time_reset).
  double _get_timer() const;
  double _get_loop_timer() const { return now_timer; }

  // The per-frame tick: whole elapsed seconds grow the order and wear the wetness down.
  void _play_loop();
  // Counters and wetness from the store.
  void _time_initialize();
  // The end of the opening scene: the save time and the tick base become now.
  void _gameStart();
  // Counters for a new rank (1 when an order starts).
  void _time_reload(int rank);
  // The tick measures from now on; the carried remainder stays.
  void _time_reset();
  // Catches up spirits, wetness and growth for the time since the last save point. Always false
  // (the idle reward is never due).
  bool _houchi_get_money();

  // Adds seconds to the wetness (negative wears it down), one level step at most.
  void _update_wet_time(double seconds);
  bool isMaxWetTime() const;
  void _max_wet_lv();
  double getWetPer() const;
  void updateWetKeepWithPer(double fraction);
  // Growth from collected spirits, at no wet rate.
  void setKodamaTime(int growthSeconds);

  bool _seichou_check() const;
  double _get_time_limit() const;
  double _get_seichou_cnt_now() const { return seichou_cnt_now; }
  double _get_seichou_cnt_max() const { return seichou_cnt_max; }
  double _get_wet_time_limit() const { return wet_time_limit; }
  int _get_sonzai_plant_cnt() const { return sonzai_plant_cnt; }

  // Growth points and wetness seconds into the store (no flush).
  void _saving();
  void _lvup_update() {}

  double shoji_point() const { return _shoji_point; }
  void set_shoji_point(double v);

  // Whether the tick has a base (unset on a first run until _gameStart, _time_reset or the
  // catch-up sets one).
  bool hasTickBase() const { return backSet_; }
  double tickBase() const { return backMs; }
  double carried() const { return choka; }

  double PlayTimer = 0;
  double base_timer = 0;
  double now_timer = 0;
  double backMs = 0;
  double choka = 0;
  double seichou_cnt_now = 0;
  double seichou_cnt_max = 0;
  int sonzai_plant_cnt = 0;
  double wet_time_limit = 0;
  double houchi_get_goukei = 0;
  int _nextScene = 0;

 private:
  rt::Value data() const;
  const rt::Clock& clock() const;
  double duration(int level) const;
  double threshold(int orderNo) const;
  void storeWetLv(int level);
  void playWetSound(int step);

  std::shared_ptr<MyFileObject> so_;
  const Pro& pro_;
  Hooks hooks_;
  const rt::Clock* clock_;
  double _shoji_point = 0;
  bool backSet_ = false;
};
