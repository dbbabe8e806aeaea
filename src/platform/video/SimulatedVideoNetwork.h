#pragma once

// rt::SimulatedVideoNetwork: the desktop's stand-in for a rewarded-video network. A play
// "plays" a short video as a full-screen overlay over the stage (a little animated clip with
// a progress bar and a countdown) and reports what a real network reports: started at once;
// viewed (time watched, length) and finished when the player closes it. The close button
// appears after SKIP_AFTER_SEC (a skip then pays nothing: the time watched is short); the
// call-to-action button ends the video at once with its flag set. Time runs on the game
// clock, so headless runs play it frame by frame.
//   install(stage)    makes it the network createVideoNetwork connects to (any identifiers)
//   close(), callToAction()   what the overlay's buttons closeButton and actionButton do
//                             (tests call them too)
//   playing(), overlay(), elapsedSec()

#include <memory>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/video/VideoNetwork.h"

namespace rt {

class Sprite;
class Stage;
class TextField;

class SimulatedVideoNetwork : public VideoNetwork {
 public:
  static constexpr double LENGTH_SEC = 6;
  static constexpr double SKIP_AFTER_SEC = 2;
  static constexpr const char* OVERLAY_NAME = "videoOverlay";

  explicit SimulatedVideoNetwork(std::weak_ptr<Stage> stage);
  ~SimulatedVideoNetwork() override;

  bool isAvailable() override { return !playing_; }
  void play(const VideoPlayOptions& options) override;

  void close();
  void callToAction();
  bool playing() const { return playing_; }
  double elapsedSec() const;
  const std::shared_ptr<Sprite>& overlay() const { return overlay_; }

  static void install(std::weak_ptr<Stage> stage);

 private:
  void build();
  void step();
  void paint(double t);
  void end(bool callToAction);

  std::weak_ptr<Stage> stage_;
  bool playing_ = false;
  bool sound_ = true;
  int64_t startMs_ = 0;
  bool viewedAll_ = false;
  std::shared_ptr<Sprite> overlay_;
  std::shared_ptr<Sprite> screen_;
  std::shared_ptr<Sprite> bar_;
  std::shared_ptr<TextField> countdown_;
  std::shared_ptr<Sprite> closeBtn_;
  std::shared_ptr<TextField> closeLabel_;
  std::shared_ptr<Sprite> ctaBtn_;
  std::vector<ScopedListener> listeners_;
};

}  // namespace rt
