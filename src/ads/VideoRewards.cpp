#include "ads/VideoRewards.h"

#include <utility>

#include "platform/device/Log.h"
#include "platform/device/ProcessState.h"
#include "platform/video/VideoNetwork.h"

namespace {

std::shared_ptr<VideoRewards>& slot() {
  static std::shared_ptr<VideoRewards> instance;
  return instance;
}

const rt::ProcessReset kReset("video rewards", rt::ResetOrder::Game,
                              [] { VideoRewards::resetInstance(); });

// More than this share of a video seen counts as watched (exactly 80 % does not).
constexpr double WATCHED_SHARE = 0.8;

}  // namespace

std::shared_ptr<VideoRewards> VideoRewards::getInstance() {
  if (!slot()) slot().reset(new VideoRewards());
  return slot();
}

void VideoRewards::resetInstance() {
  slot().reset();
}

bool VideoRewards::create(const std::string& iosAppId, const std::string& androidAppId) {
  if (created_) return connected();
  created_ = true;
  if (iosAppId.empty() || androidAppId.empty()) return false;
  network_ = rt::createVideoNetwork(iosAppId, androidAppId);
  if (!network_) return false;
  // The wrapper lives for the run; events of a wrapper that is gone are dropped.
  std::weak_ptr<VideoRewards> w = weak_from_this();
  network_->setListener({{},
                         {},
                         [w](bool cta) {
                           if (auto v = w.lock()) v->onFinished(cta);
                         },
                         [w](double watched, double length) {
                           if (auto v = w.lock()) v->onViewed(watched, length);
                         }});
  return true;
}

bool VideoRewards::isAdAvailable() const {
  return !isTestMode && network_ && network_->isAvailable();
}

bool VideoRewards::playAd(RewardHandler onReward, bool withSound) {
  if (playing_ || isTestMode || !isAdAvailable()) return false;
  playing_ = true;
  isComplete = false;
  try {
    network_->play({.rewarded = true, .sound = withSound});
  } catch (const std::exception& e) {
    // Nothing started: the caller closes its dialog as after any refusal.
    rt::logWarn("video", std::string("the video did not start: ") + e.what());
    playing_ = false;
    return false;
  }
  onAdViewedFunction_ = std::move(onReward);
  return true;
}

void VideoRewards::pay() {
  isComplete = true;
  if (auto fn = std::exchange(onAdViewedFunction_, nullptr)) fn();
}

void VideoRewards::onViewed(double watched, double length) {
  if (isComplete) return;
  if (length > 0 && watched / length > WATCHED_SHARE) pay();
}

void VideoRewards::onFinished(bool callToAction) {
  playing_ = false;
  if (callToAction && !isComplete) pay();
}
