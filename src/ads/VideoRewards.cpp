#include "ads/VideoRewards.h"

#include <utility>

std::shared_ptr<VideoRewards> VideoRewards::getInstance() {
  static const std::shared_ptr<VideoRewards> instance(new VideoRewards());
  return instance;
}

bool VideoRewards::create(const std::string& iosAppId, const std::string& androidAppId) {
  if (created_) return connected_;
  created_ = true;
  // The video network's extension is not part of this build: with identifiers or without,
  // no connection exists and videos stay unavailable for the run.
  (void)iosAppId;
  (void)androidAppId;
  connected_ = false;
  return connected_;
}

bool VideoRewards::playAd(RewardHandler onReward) {
  if (playing_ || !isAdAvailable()) return false;
  onReward_ = std::move(onReward);
  playing_ = true;
  return true;
}
