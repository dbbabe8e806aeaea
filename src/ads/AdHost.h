#pragma once

#include <memory>

namespace rt {
class DisplayObjectContainer;
}

// What the ad layer needs of the application object, which implements it: the overlay
// callbacks the ad framework calls by name, the visible width the footer banner spans, and
// the container the interstitial is shown in. The ad layer holds it weakly.
class AdHost {
 public:
  virtual ~AdHost() = default;

  // The own-company full-screen ad's page loaded, failed to load, or the ad was closed.
  virtual void call_zengamen_ok() = 0;
  virtual void call_zengamen_ng() = 0;
  virtual void call_zengamen_stop(int flag = 0) = 0;
  // The own app wall was closed.
  virtual void call_appJisha_stop(int flag = 0) = 0;
  // The click-reward wall (never set up by this game).
  virtual void call_clickreword_click() = 0;
  virtual void call_clickreword_stop() = 0;

  // The visible width in stage pixels (displayWidth).
  virtual int adDisplayWidth() const = 0;
  // Where the interstitial goes when shown: the root of the game's display tree.
  virtual std::shared_ptr<rt::DisplayObjectContainer> adLayer() = 0;
};
