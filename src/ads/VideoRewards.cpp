/*
 * Runs one rewarded video at a time and turns the network's reports into a reward or a cancel.
 * playAd saves the interstitial's two modes in the shared VideoPlayState, switches them off and
 * arms a limit timer. onViewed decides whether the video counts as watched; onFinished, called by
 * the network or by the timer, clears the playing state. It writes the modes back itself except on
 * iOS or while the application is suspended, where fukkiVideo stays set to mark them as pending.
 */
#include "ads/VideoRewards.h"

#include <utility>

#include "ads/AdHost.h"
#include "ads/AdManager.h"
#include "ads/InterAdMC.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Log.h"
#include "platform/device/ProcessState.h"
#include "platform/net/Timer.h"
#include "platform/video/VideoNetwork.h"

namespace {

std::shared_ptr<VideoRewards>& slot() {
  static std::shared_ptr<VideoRewards> instance;
  return instance;
}

// The flags live outside the wrapper, so both are reset: dropping the wrapper alone could leave
// isPlayingVideo set, and playAd would then refuse every video.
const rt::ProcessReset kReset("video rewards", rt::ResetOrder::Game, [] {
  VideoRewards::resetInstance();
  VideoPlayState::shared() = {};
});

// More than this share of a video seen counts as watched (exactly 80 % does not).
constexpr double WATCHED_SHARE = 0.8;

InterAdMC* interstitial(const std::shared_ptr<AdHost>& m) {
  auto ads = m ? m->adManagerRef() : nullptr;
  return ads ? ads->interAdMC.get() : nullptr;
}

}  // namespace

VideoPlayState& VideoPlayState::shared() {
  static VideoPlayState s;
  return s;
}

VideoRewards::VideoRewards() = default;
VideoRewards::~VideoRewards() = default;

std::shared_ptr<VideoRewards> VideoRewards::getInstance() {
  // The constructor is private, which rules out std::make_shared here.
  if (!slot()) slot().reset(new VideoRewards());
  return slot();
}

void VideoRewards::resetInstance() {
  slot().reset();
}

bool VideoRewards::create(const std::string& iosAppId, const std::string& androidAppId,
                          std::weak_ptr<AdHost> main) {
  // The host is replaced even on a repeated call, while the network connected earlier is kept.
  main_ = std::move(main);
  if (isCreated) return true;
  // Without its two identifiers there is nothing to connect with.
  if (iosAppId.empty() || androidAppId.empty()) return false;
  network_ = rt::createVideoNetwork(iosAppId, androidAppId);
  if (!network_) {
    isCreated = false;
    return false;
  }
  // The wrapper lives for the run; events of a wrapper that is gone are dropped.
  std::weak_ptr<VideoRewards> w = weak_from_this();
  network_->setListener({[w] {
                           if (auto v = w.lock()) v->onPlayable();
                         },
                         [w] {
                           if (auto v = w.lock()) v->onStarted();
                         },
                         [w](bool cta) {
                           if (auto v = w.lock()) v->onFinished(cta);
                         },
                         [w](double watched, double length) {
                           if (auto v = w.lock()) v->onViewed(watched, length);
                         }});
  isCreated = true;
  return true;
}

bool VideoRewards::isAdAvailable() const {
  if (isTestMode || !isCreated || !network_) return false;
  return network_->isAvailable();
}

bool VideoRewards::playAd(RewardHandler onReward, std::optional<bool> withSound) {
  VideoPlayState& st = VideoPlayState::shared();
  if (st.isPlayingVideo) return false;
  if (isTestMode) return false;
  if (!isAdAvailable()) return false;
  auto m = main_.lock();
  // An explicit withSound wins; otherwise sound is on unless a live host says it is off, so a
  // missing host means sound.
  const bool sound = withSound ? *withSound : !(m && m->adSoundOff());
  InterAdMC* ia = interstitial(m);
  // Kept for the undo below, because the shared values are overwritten with the interstitial's
  // current modes next.
  const bool savedResume = st.chudanFukkiOn, savedIdle = st.houchiOn;
  if (ia) {
    st.chudanFukkiOn = ia->getChudanFukkiOn();
    st.houchiOn = ia->getHouchiOn();
  }
  st.isPlayingVideo = true;
  isComplete = false;
  calledActive = false;
  if (ia) {
    ia->setChudanFukkiOn(false);
    ia->setHouchiOn(false);
  }
  try {
    network_->play({.rewarded = true, .sound = sound});
  } catch (const std::exception& e) {
    // Undo the play: nothing started, so nothing may stay switched off or waiting.
    rt::logWarn("video", std::string("the video did not start: ") + e.what());
    st.isPlayingVideo = false;
    // writeBackModes reads the shared values, so it has to run before they return to what they
    // held ahead of this call.
    writeBackModes();
    st.chudanFukkiOn = savedResume;
    st.houchiOn = savedIdle;
    return false;
  }
  // Stored only after play has returned, so a start that throws leaves the earlier handler in
  // place.
  onAdViewedFunction = std::move(onReward);
  inFlight_ = true;
  armLimit();
  return true;
}

void VideoRewards::armLimit() {
  // One shot after 5 * 60 * 1000 = 300000 ms. The listener holds only a weak pointer and tests
  // inFlight_, so a late firing does nothing; otherwise it ends the video without a call to
  // action, which pays nothing.
  limit_ = std::make_unique<rt::Timer>(VIDEO_LIMIT_MS, 1);
  std::weak_ptr<VideoRewards> w = weak_from_this();
  limit_->addEventListener(rt::TimerEvent::TIMER, [w](rt::Event&) {
    auto v = w.lock();
    if (!v || !v->inFlight_) return;
    rt::logWarn("video", "the video network never reported the end of the video; ended");
    v->onFinished(false);
  });
  limit_->start();
}

void VideoRewards::removeAllEventListener() {
  onAdViewedFunction = nullptr;
  onAdCanceledFunction = nullptr;
  onAdPlayableFunction = nullptr;
  onAdStartedFunction = nullptr;
}

void VideoRewards::pay() {
  // The member is emptied before the call, so a second pay finds nothing, and a handler set during
  // the call is not wiped afterwards.
  if (auto fn = std::exchange(onAdViewedFunction, nullptr)) fn();
}

void VideoRewards::onPlayable() {
  // Called through a copy, so a handler that removes the listeners does not destroy the function
  // it is running in.
  if (auto fn = onAdPlayableFunction) fn();
}

void VideoRewards::onStarted() {
  if (rt::deviceInfo().isIOS()) {
    if (auto m = main_.lock()) m->adVideoSuspend();
  }
  if (auto fn = onAdStartedFunction) fn();
}

void VideoRewards::onViewed(double watched, double length) {
  if (isComplete) return;
  // A length of 0 (or less) is a broken report, never a video watched to its end.
  if (length > 0 && watched / length > WATCHED_SHARE) isComplete = true;
  // Watching 24 of 30 gives exactly 0.8 and cancels; 25 of 30 gives about 0.83 and pays. Once
  // complete, the test at the top drops further reports.
  if (isComplete) {
    pay();
  } else if (auto fn = onAdCanceledFunction) {
    fn();
  }
}

void VideoRewards::writeBackModes() {
  VideoPlayState& st = VideoPlayState::shared();
  if (InterAdMC* ia = interstitial(main_.lock())) {
    ia->setChudanFukkiOn(st.chudanFukkiOn);
    ia->setHouchiOn(st.houchiOn);
  }
}

void VideoRewards::onFinished(bool callToAction) {
  VideoPlayState& st = VideoPlayState::shared();
  inFlight_ = false;
  limit_.reset();
  st.fukkiVideo = true;
  st.isPlayingVideo = false;
  // A tap on the call to action pays for a video seen too briefly; isComplete keeps it from paying
  // again after onViewed did.
  if (callToAction && !isComplete) {
    pay();
    isComplete = true;
  }
  auto m = main_.lock();
  const bool suspended = m && m->adSuspended();
  if (rt::deviceInfo().isIOS()) {
    // calledActive, cleared by playAd, limits the resume step to one per video even if the end is
    // reported twice.
    if (m && !suspended && !calledActive) {
      calledActive = true;
      m->adVideoResume();
    }
    return;
  }
  if (!suspended) {
    st.fukkiVideo = false;
    writeBackModes();
  }
  if (auto ads = m ? m->adManagerRef() : nullptr) ads->_adActiveAll();
}
