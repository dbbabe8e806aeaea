#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/EventDispatcher.h"

namespace rt {
class DisplayObject;
class Event;
class Stage;
class StageWebView;
class Timer;
}  // namespace rt
class AdHost;
class AdManager;

// One ad slot: a web view over the stage showing one of the maker's ad pages in a
// rectangle. The slot loads its page itself, reloads it on its own one-second timer (every
// `reload_sec` while started, a failed page every 10 s whether started or not), shows it only
// while it is wanted, loaded and not paused, and sends a link tapped on its own freshly loaded
// page to the system browser unless the ad NG list keeps it inside.
//
// Load states (ngFlg, compFlg): never loaded (99, 0), loading (0, 0), loaded (0, 1), failed
// (1, either). Shown means the view port is the slot's rectangle; hidden means it is moved to
// y = -2000.
class Ad : public rt::EventDispatcher, public std::enable_shared_from_this<Ad> {
 public:
  static constexpr const char* DISPLAY_OK = "DISPLAY_OK";
  static constexpr const char* DISPLAY_NG = "DISPLAY_NG";
  static constexpr const char* CLICK = "CLICK";
  static constexpr int HIDDEN_Y = -2000;
  // Height of the banners at the display's edges.
  static constexpr int BANNER_HEIGHT = 100;
  static constexpr int PARK = -1000;

  // Throws std::invalid_argument "AD ERROR:リロード秒数は30秒以上にしてください" for a reload
  // period under 30 s.
  Ad(std::weak_ptr<AdHost> main, const std::shared_ptr<rt::Stage>& stage,
     std::weak_ptr<AdManager> adManager, std::string url, int reload_sec, int width, int height);
  ~Ad() override;
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  // With a placeholder, the rectangle is taken from it first. Throws std::logic_error
  // "no adNG!!!!!!!!!!!!!!" when the manager holds no NG list.
  void _start(const std::shared_ptr<rt::DisplayObject>& placeholder = nullptr);
  void _start_no_reload(const std::shared_ptr<rt::DisplayObject>& placeholder = nullptr);
  void _stop();
  void _chudan();
  void _onActive();
  void _reload_sec_over();
  void _reload();
  void _set_position(const std::shared_ptr<rt::DisplayObject>& placeholder);
  bool is_conmplete() const { return ngFlg == 0 && compFlg == 1; }
  bool is_start() const { return StartFlg == 1 && compFlg == 1 && ngFlg == 0; }

  void _setOnlyStageHeader();
  void _setOnlyStageFotter();
  void _setOnlyDisplayHeader();
  void _setOnlyDisplayFotter();
  void _setOnlyDisplayBanner(int x);
  void _setStageHeader();
  void _setStageFotter();
  void _setDisplayHeader();
  void _setDisplayFotter();
  void _setDisplayBanner(int x);

  // The slot is shown now (started, loaded, not paused, its view port at its rectangle).
  bool isShown() const { return shown_; }
  bool isStarted() const { return StartFlg == 1; }
  bool isPaused() const { return chudanFlg == 1; }
  const std::shared_ptr<rt::StageWebView>& view() const { return webView; }

  int timeStamp = 0;
  int chudanFlg = 0;
  int shurui = 0;

  // Read-only to others; kept public with the names the whole ad layer uses.
  std::string adUrl;
  std::string adUrl_ram;
  int timerFlg = 0;
  int ngFlg = 99;
  int adX = PARK, adY = PARK, adW = 0, adH = 0;
  int reload_sec = 60;
  int StartFlg = 0;
  int timerCnt = 0;
  int compFlg = 0;
  int reload_sec_ng = 10;
  int start_reload_flg = 1;
  int url_width = 0, url_height = 0;

 private:
  void show();
  void hide();
  void send(const char* type);
  void place(int x, int y, int w, int h);
  void setRect(double x, double y, int w, int h);
  // y of a banner at the bottom of the display, or in the room kept for it below.
  double bottomBannerY() const;
  bool overlayUp() const;
  // A loaded page shows and says so, unless an overlay covers the slot: then it pauses.
  void showUnlessCovered();
  void tick();
  void onComplete();
  void onError();
  void onLocationChanging(rt::Event& e);
  std::shared_ptr<AdManager> manager() const { return adManager_.lock(); }

  std::shared_ptr<rt::StageWebView> webView;
  std::weak_ptr<AdHost> main_;
  std::weak_ptr<AdManager> adManager_;
  std::unique_ptr<rt::Timer> timer_;
  rt::ScopedListener timerListener_;
  std::vector<rt::ScopedListener> viewListeners_;
  bool shown_ = false;
  uint64_t loads_ = 0;  // loads asked for: a late failure of an older one is dropped
};
