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

// The web-view wrapper of the two walls. The app wall shows one fixed outside page (a
// setting) and keeps it across closes; the click-reward wall loads its own address anew on
// every start and reports a followed link. The view is off the stage while hidden.
class AdAppJisha {
 public:
  // What the wall is told.
  struct Owner {
    virtual ~Owner() = default;
    virtual void _complete() = 0;
    virtual void _error() = 0;
    // A link followed from the wall's own loaded page (only the click-reward wall acts).
    virtual bool _link_followed(const std::string&) { return false; }
  };

  AdAppJisha(Owner* oya2, std::weak_ptr<AdHost> oya, std::shared_ptr<rt::Stage> stage,
             std::string adUrl, std::string fixedPage, bool reloadEachStart);
  ~AdAppJisha();
  AdAppJisha(const AdAppJisha&) = delete;
  AdAppJisha& operator=(const AdAppJisha&) = delete;

  // Takes the rectangle (stage coordinates); nothing loads yet.
  void _set(int x, int y, int w, int h);
  void _start();
  void _stop();
  void _chudan();
  void _onActive();

  std::shared_ptr<rt::StageWebView> webView;
  std::string adUrl;      // the wall's own address on the maker's server
  std::string adUrl_ram;  // its randomised form of the last start
  std::string fixedPage;  // what the app wall loads (empty for the click-reward wall)
  int ngFlg = 99;
  int compFlg = 0;
  int StartFlg = 0;
  int setFlg = 0;
  int adX = 0, adY = 0, adW = 0, adH = 0;

 private:
  void load();
  void park();
  void putOn();
  void onComplete();
  void onError();
  void onLocationChanging(rt::Event& e);

  Owner* oya2_;
  std::weak_ptr<AdHost> oya_;
  std::weak_ptr<rt::Stage> stage_;
  bool reloadEachStart_;
  std::vector<rt::ScopedListener> listeners_;
};
