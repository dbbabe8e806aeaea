#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"

namespace rt {
class Event;
class Stage;
class StageWebView;
}  // namespace rt
class AdHost;
class Zengamen;

// The full-screen ad's web-view wrapper: its page at a fixed 480 x 400 rectangle, fetched in
// advance and shown when the overlay starts. The view is off the stage while hidden. A link
// tapped on the page it loaded itself opens in the system browser; any other navigation, and
// any to the outside ad network, stays in the view.
class AdZengamen {
 public:
  static constexpr const char* PAGE_PATH = "/app_cm/300x250_disp_ver2.php";

  AdZengamen(Zengamen* oya2, std::weak_ptr<AdHost> oya, std::shared_ptr<rt::Stage> stage,
             const std::string& domain, int appID, const std::string& vNo, int displayHeight,
             int displayWidth);
  ~AdZengamen();
  AdZengamen(const AdZengamen&) = delete;
  AdZengamen& operator=(const AdZengamen&) = delete;

  void _set(int x, int y);
  void _start();
  void _stop();
  void _chudan();
  void _onActive();

  std::shared_ptr<rt::StageWebView> webView;
  std::string adUrl;
  std::string adUrl_ram;
  int ngFlg = 99;
  int compFlg = 0;
  int StartFlg = 0;
  int setFlg = 0;
  int adX = 80, adY = 438, adW = 480, adH = 400;

 private:
  void load();
  void park();
  void putOn();
  void onComplete();
  void onError();
  void onLocationChanging(rt::Event& e);

  Zengamen* oya2_;  // the overlay that owns this wrapper
  std::weak_ptr<AdHost> oya_;
  std::weak_ptr<rt::Stage> stage_;
  std::vector<rt::ScopedListener> listeners_;
};
