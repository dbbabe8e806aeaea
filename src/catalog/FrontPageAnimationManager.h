#pragma once

// The cover opening of the book screens: each time a book screen starts, its cover clip plays
// open over the first page.
//
//   startFrontPageAnime()  shows the cover on frame 2, stopped, and arms the opening
//   play_loop()            polled once per frame: 0 while not started; 1 while the cover opens
//                          (it starts playing, with "albumMekuri", on the first poll); 2 exactly
//                          once, on the frame the cover is found stopped, which also hides it
//
// The cover clip, played from frame 2, stops by itself on its last frame.

#include <functional>
#include <memory>

namespace rt {
class MovieClip;
}

class FrontPageAnimationManager {
 public:
  static constexpr int SA_NONE = 0;
  static constexpr int SA_START_DELAY = 1;
  static constexpr int SA_ANIMATION = 2;
  static constexpr int SA_FINISH = 3;  // never entered

  // `playSE` plays a sound effect by id; it may be empty.
  FrontPageAnimationManager(std::shared_ptr<rt::MovieClip> cover,
                            std::function<void(const char*)> playSE);

  void startFrontPageAnime();
  int play_loop();

  int state() const { return state_; }
  bool started() const { return started_; }

 private:
  std::shared_ptr<rt::MovieClip> cover_;
  std::function<void(const char*)> playSE_;
  bool started_ = false;
  int state_ = SA_NONE;
  int delay_ = 0;
  int waited_ = 0;
};
