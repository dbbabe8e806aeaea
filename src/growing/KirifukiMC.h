#pragma once

#include <functional>
#include <memory>
#include <string>

#include "growing/KirifukiRules.h"
#include "platform/display/MovieClip.h"

class Main;

// The sprayer panel of the growing screen. The sprayer holds 200 sprays and regains one every
// 9 s of game clock; all of its state is one time, the moment it is full again, kept here while
// the screen lives and written back when the screen saves. It shows the sprays left, the
// minutes until full, the water gauge, the wetness level's name and growth rate and the
// wetness bar.
class KirifukiMC : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "KirifukiMC";
  static constexpr int suiryou_max = kirifukirules::SUIRYOU_MAX;
  static constexpr double REFRESH_MS = 500;

  KirifukiMC();
  ~KirifukiMC() override;

  void _set() {}
  // Every frame with the frame's game clock; refreshes at most every 500 ms.
  void _play_loop(double clock);
  // One spray at `clock`: false (changing nothing) when the sprayer is empty.
  bool _kirifuki(double clock);
  // Fills the sprayer at once and plays both refill effects (tickets bought wetness).
  void _set_max_suiryo();
  // Reads the full-at time from the store again (after the time-away catch-up).
  void updateHouchiTime();
  void _saving();
  void _remove();
  void _delete() {}

  double fullTime() const { return suiryou_max_time_; }
  // The spray button's tap target.
  std::shared_ptr<rt::DisplayObject> sprayTarget() const;
  // The panel as it shows now, for the screen and for tests.
  int shownWaterFrame() const { return waterFrame_; }
  int shownWetFrame() const { return wetFrame_; }
  int shownBackLevel() const { return backLevel_; }

 protected:
  void onConstruct() override;

 private:
  std::shared_ptr<Main> app() const { return main_.lock(); }
  double now() const;
  void refresh(double clock);
  void refreshWater(double clock);
  void refreshWet();
  void showGauge(const std::string& holderPath, int level, int frame, bool water);

  std::weak_ptr<Main> main_;
  double suiryou_max_time_ = 0;
  double lastRefresh_ = 0;
  bool removed_ = false;
  int waterFrame_ = -1;
  int wetFrame_ = -1;
  int backLevel_ = 0;
};
