#pragma once

#include <functional>
#include <memory>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class MouseEvent;
class Stage;
}  // namespace rt
class AdManager;

// What the ad layer needs of the application object, which implements it: where the
// overlays go, the display metrics, the overlays' callbacks, and the few services of the
// frame that the ads drive (the music, the tap registry, the suspend and resume steps of a
// rewarded video). The ad layer holds it weakly; with none (tests of a piece alone) it shows
// nothing and calls nothing back.
class AdHost {
 public:
  virtual ~AdHost() = default;

  // Where the overlays go, on top: the application object, the root of the game's tree.
  virtual std::shared_ptr<rt::DisplayObjectContainer> adLayer() = 0;
  virtual std::shared_ptr<rt::Stage> adStage() = 0;
  virtual int adDisplayWidth() const = 0;
  virtual int adDisplayHeight() const = 0;
  // Height kept free below the display for the footer banner: 0 when the banner lies over the
  // display's bottom edge.
  virtual int adFotterRoom() const { return 0; }
  // The working frame rate (`fps` of the application object).
  virtual int adFps() const = 0;
  // The app is suspended (`chudanFlg` is 1).
  virtual bool adSuspended() const = 0;

  // The overlays' callbacks.
  virtual void call_zengamen_ok() = 0;
  virtual void call_zengamen_ng() = 0;
  virtual void call_zengamen_stop(int flag = 0) = 0;
  virtual void call_appJisha_stop(int flag = 0) = 0;
  virtual void call_clickreword_click() = 0;
  virtual void call_clickreword_stop() = 0;

  // The idle interstitial pauses the music and its close resumes it.
  virtual void adPauseMusic() = 0;
  virtual void adResumeMusic() = 0;
  // Taps through the application's tap registry (press and release on the object).
  virtual void adAddTap(const std::shared_ptr<rt::DisplayObject>& obj,
                        std::function<void(rt::MouseEvent&)> handler) = 0;
  virtual void adRemoveTap(const std::shared_ptr<rt::DisplayObject>& obj) = 0;

  // Rewarded video: the suspend step in its video form, the resume step, the mute switch.
  virtual void adVideoSuspend() = 0;
  virtual void adVideoResume() = 0;
  virtual bool adSoundOff() const = 0;
  virtual std::shared_ptr<AdManager> adManagerRef() = 0;
};
