#pragma once

// rt::VideoNetwork: the rewarded-video ad network as the game sees it, whatever native
// extension stands behind it.
//   createVideoNetwork(iosAppId, androidAppId)  the installed network's connection, or null
//                                   when none is installed (the desktop build) or it refuses
//   installVideoNetwork(factory)    makes a network available (empty: none); tests install
//                                   rt::FakeVideoNetwork
//   isAvailable()                   whether a video can be played now
//   play({rewarded, sound})         starts one video (VideoError when the network refuses)
//   setListener(listener)           where the four events go
// Events: playable, started, finished (whether the viewer tapped the video's call to action)
// and viewed (time watched and the video's length, in one unit). They are delivered on the main
// thread between frames, in the order the network reports them, never inside a call into the
// network; the order of finished and viewed is the network's own. Events of a connection that
// has been dropped are not delivered.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace rt {

struct VideoPlayOptions {
  bool rewarded = true;
  bool sound = true;
};

struct VideoListener {
  std::function<void()> playable;
  std::function<void()> started;
  std::function<void(bool callToAction)> finished;
  std::function<void(double watched, double length)> viewed;
};

class VideoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class VideoNetwork : public std::enable_shared_from_this<VideoNetwork> {
 public:
  virtual ~VideoNetwork() = default;

  virtual bool isAvailable() = 0;
  virtual void play(const VideoPlayOptions& options) = 0;

  void setListener(VideoListener listener) { listener_ = std::move(listener); }

 protected:
  // Queue an event for the next between-frame drain of the main loop (any thread may call).
  void postPlayable();
  void postStarted();
  void postFinished(bool callToAction);
  void postViewed(double watched, double length);
  // Deliver an event now; only from the main thread between frames.
  void deliverPlayable();
  void deliverStarted();
  void deliverFinished(bool callToAction);
  void deliverViewed(double watched, double length);

 private:
  void post(std::function<void(VideoNetwork&)> fn);
  VideoListener listener_;
};

using VideoNetworkFactory = std::function<std::shared_ptr<VideoNetwork>(
    const std::string& iosAppId, const std::string& androidAppId)>;

void installVideoNetwork(VideoNetworkFactory factory);
bool videoNetworkInstalled();
// Null when no network is installed or its factory fails (logged).
std::shared_ptr<VideoNetwork> createVideoNetwork(const std::string& iosAppId,
                                                 const std::string& androidAppId);

}  // namespace rt
