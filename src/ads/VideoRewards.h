#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rt {
class Timer;
class VideoNetwork;
}  // namespace rt
class AdHost;

// What the rewarded video shares with the application's suspend and resume steps (the
// application frame names them as its own flags): a video plays; a video has finished and the
// saved interstitial modes are still to be written back; the interstitial's resume and idle
// modes as they were before the video.
struct VideoPlayState {
  bool isPlayingVideo = false;
  bool fukkiVideo = false;
  bool chudanFukkiOn = true;
  bool houchiOn = true;
  static VideoPlayState& shared();
};

// The single wrapper between the game and the rewarded-video network (rt::VideoNetwork). It
// connects once at start-up; tells the screens whether a video can play; plays one at a time;
// decides when a video counts as watched (more than 80 % of a length above 0 seen, or its call
// to action tapped) and then runs the caller's reward function once; and around each video
// switches the interstitial's resume and idle modes off and back, and drives the application's
// suspend and resume steps on iOS. A network that raises on play, or never reports the end of
// a video, leaves nothing switched off: the play is undone, or the video is ended by a limit.
class VideoRewards : public std::enable_shared_from_this<VideoRewards> {
 public:
  using RewardHandler = std::function<void()>;
  // A video that has not reported its end this long after it was asked for is ended (game
  // clock): a lost report must not hold the screen or keep the interstitial's modes off.
  static constexpr int VIDEO_LIMIT_MS = 5 * 60 * 1000;

  static std::shared_ptr<VideoRewards> getInstance();
  // The next getInstance makes a new wrapper (a new run, for tests).
  static void resetInstance();

  // Connects once; true when connected (also on a repeated call). `main` is the application
  // (the interstitial's modes, the suspend and resume steps, the mute switch).
  bool create(const std::string& iosAppId, const std::string& androidAppId,
              std::weak_ptr<AdHost> main = {});
  bool isAdAvailable() const;
  bool inPlayingVideo() const { return VideoPlayState::shared().isPlayingVideo; }
  // Starts a video; false, changing nothing, while one plays or none can. Its sound follows
  // the mute switch unless told.
  bool playAd(RewardHandler onReward, std::optional<bool> withSound = std::nullopt);
  // This wrapper has a video in flight (asked for and its end not reported).
  bool videoInFlight() const { return inFlight_; }
  bool connected() const { return isCreated; }

  void addEventListenerPlayable(std::function<void()> fn) { onAdPlayableFunction = std::move(fn); }
  void addEventListenerStarted(std::function<void()> fn) { onAdStartedFunction = std::move(fn); }
  void removeAllEventListener();

  bool isCreated = false;
  bool isTestMode = false;
  bool isComplete = false;
  bool calledActive = false;
  RewardHandler onAdViewedFunction;
  RewardHandler onAdCanceledFunction;
  std::function<void()> onAdPlayableFunction;
  std::function<void()> onAdStartedFunction;

  ~VideoRewards();

 private:
  VideoRewards();
  void onPlayable();
  void onStarted();
  void onViewed(double watched, double length);
  void onFinished(bool callToAction);
  void writeBackModes();
  void pay();
  void armLimit();

  std::weak_ptr<AdHost> main_;
  std::shared_ptr<rt::VideoNetwork> network_;
  bool inFlight_ = false;
  std::unique_ptr<rt::Timer> limit_;
};
