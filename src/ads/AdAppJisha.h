#pragma once

#include <memory>
#include <string>

#include "ads/AdWebOverlay.h"

// The web-view wrapper of the two walls. The app wall shows one fixed outside page (a
// setting) and keeps it across closes; the click-reward wall loads its own address anew on
// every start and reports a followed link. The view is off the stage while hidden.
class AdAppJisha : public AdWebOverlay {
 public:
  AdAppJisha(Owner* oya2, std::weak_ptr<AdHost> oya, std::shared_ptr<rt::Stage> stage,
             std::string adUrl, std::string fixedPage, bool reloadEachStart);

  // Takes the rectangle (stage coordinates); nothing loads yet.
  void _set(int x, int y, int w, int h);
  void _start();
  void _stop();
  void _chudan();
  void _onActive();

  std::string fixedPage;  // what the app wall loads (empty for the click-reward wall)

 private:
  void load();
  void park() override;
  void onLocationChanging(rt::Event& e) override;

  bool reloadEachStart_;
};
