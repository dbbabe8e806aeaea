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

// The web view an ad overlay shows its page in, and what the overlays' wrappers share: the
// page's state, the rectangle it takes on the stage, the title test of every finished page and
// the randomised address each load asks for. The view is off the stage while hidden; how it
// parks, when it loads and which links may leave are each wrapper's own.
class AdWebOverlay {
 public:
  // What the overlay is told.
  struct Owner {
    virtual ~Owner() = default;
    virtual void _complete() = 0;
    virtual void _error() = 0;
    // A link followed from the page the wrapper loaded itself (only the click-reward wall acts).
    virtual bool _link_followed(const std::string&) { return false; }
  };

  virtual ~AdWebOverlay();
  AdWebOverlay(const AdWebOverlay&) = delete;
  AdWebOverlay& operator=(const AdWebOverlay&) = delete;

  std::shared_ptr<rt::StageWebView> webView;
  std::string adUrl;      // the page's own address on the maker's server
  std::string adUrl_ram;  // its randomised form of the last load
  int ngFlg = 99;         // 99 nothing loaded yet, 1 the last load failed, 0 a page loaded
  int compFlg = 0;        // 1 a page is loaded and may show
  int StartFlg = 0;
  int setFlg = 0;
  int adX = 0, adY = 0, adW = 0, adH = 0;

 protected:
  AdWebOverlay(Owner* oya2, std::weak_ptr<AdHost> oya, std::shared_ptr<rt::Stage> stage);

  // Takes the view off the stage.
  virtual void park() = 0;
  // Puts it on the stage at its rectangle.
  void putOn();
  // A new randomised address of the page ("&xram=" and a number from 1 to 1000).
  void randomiseUrl();
  // A finished page. The ad slots' title test: a title that begins with one of the error words
  // is an error page too; it fails the page. A good page is shown at once when the overlay has
  // started.
  virtual void onComplete();
  void onError();
  virtual void onLocationChanging(rt::Event& e) = 0;

  Owner* oya2_;  // the overlay that owns this wrapper
  std::weak_ptr<AdHost> oya_;
  std::weak_ptr<rt::Stage> stage_;

 private:
  std::vector<rt::ScopedListener> listeners_;
};
