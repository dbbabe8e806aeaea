#pragma once

#include <memory>

#include "ads/VideoRewards.h"
#include "platform/device/DeviceInfo.h"

namespace rt {
class Stage;
}
class Main;
class Nex8Tracking;

// The application object's stage set-up and its suspend, resume and exit handlers, with the
// flags the rewarded-video wrapper sets for them.
class MainShori {
 public:
  static constexpr int CHUDAN_SEC = 900;

  // Shared with the rewarded-video wrapper, which raises and lowers them around a video.
  static inline bool& isPlayingVideo = VideoPlayState::shared().isPlayingVideo;
  static inline bool& fukkiVideo = VideoPlayState::shared().fukkiVideo;
  static inline bool& chudanFukkiOn = VideoPlayState::shared().chudanFukkiOn;
  static inline bool& houchiOn = VideoPlayState::shared().houchiOn;
  // The install tracker, made at start-up on iOS while `install` is 0; the resume step reads
  // its startSafari.
  static inline std::shared_ptr<Nex8Tracking> tracking;

  // Stage set-up, once, from the application object's start-up.
  static void _constract(Main& main, rt::Stage& stage);
  // The visible area of the 640 x 1120 stage on a device, in whole stage pixels.
  static rt::StageSize displayMetrics(const rt::DeviceInfo& device);

  static void _chudan(Main& main, bool playVideo = false);
  static void _active(Main& main, int chudan_sec = CHUDAN_SEC);
  static void _exit(Main& main);

  // The flags as a new run has them (tests).
  static void resetFlags();
};
