#pragma once

#include <memory>
#include <string>

#include "ads/AdWebOverlay.h"

// The full-screen ad's web-view wrapper: its page at a fixed 480 x 400 rectangle, fetched in
// advance and shown when the overlay starts. The view is off the stage while hidden. A link
// tapped on the page it loaded itself opens in the system browser; any other navigation, and
// any to the outside ad network, stays in the view.
class AdZengamen : public AdWebOverlay {
 public:
  static constexpr const char* PAGE_PATH = "/app_cm/300x250_disp_ver2.php";

  AdZengamen(Owner* oya2, std::weak_ptr<AdHost> oya, std::shared_ptr<rt::Stage> stage,
             const std::string& domain, int appID, const std::string& vNo, int displayHeight,
             int displayWidth);

  void _set(int x, int y);
  void _start();
  void _stop();
  void _chudan();
  void _onActive();

 private:
  void load();
  void park() override;
  void onComplete() override;
  void onLocationChanging(rt::Event& e) override;
};
