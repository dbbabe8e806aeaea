#pragma once

#include <cstdint>

#include "platform/display/Sprite.h"

// The interstitial: shown at screen changes, after idle time and on resume. Until the ad layer
// serves pages it only keeps its counters and modes; AdManager decides whether it can show.
class InterAdMC : public rt::Sprite {
 public:
  static constexpr int DEFAULT_KIRIKAE_CNT_MAX = 5;
  static constexpr int DEFAULT_DISP_SEC = 30;

  InterAdMC();

  void setSceneChangeDispCnt(int cnt) { kirikaeCntMax = cnt; }
  void setSceneChangeDispSec(int sec) { dispSec = sec; }
  // The idle limit in frames at the given rate; also restarts the display period.
  void setHouchiDispSec(int sec, int fps);
  void setSceneChangeOn(bool on);
  bool getSceneChangeOn() const { return sceneChangeOn_; }
  void setHouchiOn(bool on) { houchiOn_ = on; }
  bool getHouchiOn() const { return houchiOn_; }
  void setChudanFukkiOn(bool on) { chudanFukkiOn_ = on; }
  bool getChudanFukkiOn() const { return chudanFukkiOn_; }

  void clear();
  void interAdCntAdd() { ++kirikaeCntNow; }
  // Asks for the older of its pages to be reloaded (counted; nothing loads while no ads serve).
  void ad_reload() { ++reloadRequests; }

  int64_t lastCMTime = 0;  // wall-clock whole seconds
  int dispSec = DEFAULT_DISP_SEC;
  int kirikaeCntMax = DEFAULT_KIRIKAE_CNT_MAX;
  int kirikaeCntNow = 0;
  int houchiFrames = 0;  // idle limit in frames
  int houchiCnt = 0;     // idle frames counted
  int reloadRequests = 0;
  bool displayed = false;

 private:
  bool sceneChangeOn_ = true;
  bool houchiOn_ = true;
  bool chudanFukkiOn_ = true;
};
