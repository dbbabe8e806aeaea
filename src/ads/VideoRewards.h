#pragma once

#include <functional>
#include <memory>
#include <string>

namespace rt {
class VideoNetwork;
}

// The rewarded-video wrapper, one per run, over the video network of rt (rt::VideoNetwork).
// It connects once at start-up; without a network (none is installed on the desktop, and no
// connection is made while either app identifier is empty) no video is ever available. A video
// counts as watched when more than 80 % of it was seen or its call to action was tapped; the
// caller's reward function then runs once, whichever of the network's viewed and finished
// reports comes first, and may run after inPlayingVideo has turned false.
class VideoRewards : public std::enable_shared_from_this<VideoRewards> {
 public:
  using RewardHandler = std::function<void()>;

  static std::shared_ptr<VideoRewards> getInstance();
  // The next getInstance makes a new wrapper (a new run, for tests).
  static void resetInstance();

  // Connects once; false when no connection can be made.
  bool create(const std::string& iosAppId, const std::string& androidAppId);
  bool isAdAvailable() const;
  // Starts a video; false, doing nothing, while a video plays or none can play. `withSound` is
  // off when the player has switched sound off.
  bool playAd(RewardHandler onReward, bool withSound = true);
  bool inPlayingVideo() const { return playing_; }
  bool connected() const { return static_cast<bool>(network_); }

  bool isTestMode = false;
  bool isComplete = false;

 private:
  VideoRewards() = default;
  void onViewed(double watched, double length);
  void onFinished(bool callToAction);
  void pay();

  bool created_ = false;
  bool playing_ = false;
  std::shared_ptr<rt::VideoNetwork> network_;
  RewardHandler onAdViewedFunction_;
};
