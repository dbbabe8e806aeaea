#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"

class Ad;
class AdHost;
class AdManager;

// The interstitial's logic: a frame over the screen with one of the maker's 600 x 500 ad pages
// and a close button, shown at a screen change (after kirikaeCntMax counted changes or dispSec
// seconds since the last one), after houchiFPSCntMax frames without a touch (the idle form,
// which pauses the music until it is closed) and on resume. It keeps two slots of the same
// page and shows the one that loaded last; a little before one is due it reloads the older.
// Nothing shows until ads are served (sinsaCheck).
//
// The idle check counts frames on the clip's own frame handler, whatever the screen; touches
// that reach the application object restart it.
class BaseInterAdMC : public rt::MovieClip {
 public:
  BaseInterAdMC(const std::string& symbol, std::weak_ptr<AdHost> main,
                std::weak_ptr<AdManager> adManager, std::string url);
  ~BaseInterAdMC() override;

  void setSceneChangeOn(bool on);
  bool getSceneChangeOn() const { return sceneChangeOn; }
  void setHouchiOn(bool on);
  bool getHouchiOn() const { return houchiOn; }
  void setChudanFukkiOn(bool on) { chudanFukkiOn = on; }
  bool getChudanFukkiOn() const { return chudanFukkiOn; }
  void setSceneChangeDispCnt(int cnt) { kirikaeCntMax = cnt; }
  void setSceneChangeDispSec(int sec) { dispSec = sec; }
  void setHouchiDispSec(int sec);

  void interAdCntAdd() { ++kirikaeCntNow; }
  void clear();
  void ad_reload();
  // The scene-change and resume form; true when shown.
  virtual bool _start();
  // The idle form; true when shown.
  virtual bool _start_houchi();
  void _stop();
  void _stop_and_ad_active();
  void _tap();
  bool is_ad_conmplete() const;

  // One frame of the idle check (the clip's frame handler runs it).
  void play_loop2();

  std::shared_ptr<Ad> ad;
  std::shared_ptr<Ad> ad1, ad2;
  int dispFlg = 0;
  std::string url;
  int houtiDisp = 0;
  bool sceneChangeOn = true;
  bool houchiOn = true;
  bool chudanFukkiOn = true;
  int houchiFPSCntNow = 0;
  int houchiFPSCntMax = 0;
  int64_t lastCMTime = 0;
  int dispSec = 30;
  int kirikaeCntNow = 0;
  int kirikaeCntMax = 5;
  int adChangeCntNow = 0;
  int adChangeCntMax = 0;
  // Pre-reloads asked for (done or not), for tests of the decision.
  int reloadRequests = 0;

 protected:
  void _ini(const std::shared_ptr<rt::DisplayObject>& ad_dummy,
            const std::shared_ptr<rt::DisplayObject>& close_btn);
  bool show(bool houchi);
  int fps() const;

  std::weak_ptr<AdHost> main_;
  std::weak_ptr<AdManager> adManager_;
  std::shared_ptr<rt::DisplayObject> ad_dummyddd;
  std::shared_ptr<rt::DisplayObject> close_btn_dd;

 private:
  void listenTouches(bool on);
  void _sawatta() { houchiFPSCntNow = 0; }

  rt::ScopedListener frameListener_;
  rt::ScopedListener moveListener_;
  rt::ScopedListener downListener_;
};
