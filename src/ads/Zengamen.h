#pragma once

#include <memory>
#include <string>

#include "ads/AdWebOverlay.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"

namespace rt {
class Stage;
class Timer;
}  // namespace rt
class AdHost;
class AdZengamen;

// The own-company full-screen ad: one page of the maker's own apps in a 480 x 400 rectangle
// over a dimmed backdrop, inside a frame with a close button. Its page is fetched in advance;
// a start that finds it loaded shows it at once, otherwise the page has 3 s (game clock) to
// load. Any failure bars it for the rest of the run. The store's reset dialog knows it among
// the application object's children by its class name, "Zengamen".
class Zengamen : public rt::MovieClip, public AdWebOverlay::Owner {
 public:
  static constexpr const char* SYMBOL = "Zengamen";
  static constexpr double PARK = -3000;
  static constexpr int LOAD_LIMIT_MS = 3000;

  Zengamen(std::weak_ptr<AdHost> oya, std::shared_ptr<rt::Stage> stage, const std::string& domain,
           int appID, const std::string& vNo, int layout);
  ~Zengamen() override;

  void set_alpha(double alpha = 0.6);
  void _start();
  void call_zengamen_stop(int flag);
  void _complete() override;
  void _error() override;
  void _chudan();
  void _onActive();
  void _remove();

  std::unique_ptr<AdZengamen> adZengamen;
  int stat = 0;  // 0 not shown since the last start that loads, 2 shown, 9 barred
  int timerFlg = 0;
  int displayWidth = 640, displaynHeight = 1120;
  static constexpr int stageWidth = 640, stageHeight = 1120;

 protected:
  void onConstruct() override;

 private:
  void disarm();
  void playLoading(bool on);
  void onLimit();

  std::weak_ptr<AdHost> oya_;
  std::weak_ptr<rt::Stage> stage_;
  std::string domain_;
  int appID_;
  std::string vNo_;
  int layout_;
  std::shared_ptr<rt::MovieClip> ad_waku_;
  std::shared_ptr<rt::DisplayObject> haikei_;
  std::shared_ptr<rt::MovieClip> loading_;
  std::shared_ptr<rt::DisplayObject> close_btn_;
  std::unique_ptr<rt::Timer> timer_;
  rt::ScopedListener timerListener_;
  rt::ScopedListener closeListener_;
};
