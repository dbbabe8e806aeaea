#pragma once

#include <functional>
#include <memory>
#include <string>

// The rewarded-video wrapper, one per run. Without a connection to the video network (none is
// made while either app identifier is empty) no video is ever available.
class VideoRewards {
 public:
  using RewardHandler = std::function<void()>;

  static std::shared_ptr<VideoRewards> getInstance();

  // Connects once; false when no connection can be made.
  bool create(const std::string& iosAppId, const std::string& androidAppId);
  bool isAdAvailable() const { return connected_ && ready_; }
  // False, doing nothing, while a video plays or none can play.
  bool playAd(RewardHandler onReward);
  bool inPlayingVideo() const { return playing_; }
  bool connected() const { return connected_; }

 private:
  bool created_ = false;
  bool connected_ = false;
  bool ready_ = false;
  bool playing_ = false;
  RewardHandler onReward_;
};
