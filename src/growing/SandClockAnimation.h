#pragma once

#include <functional>
#include <memory>

namespace rt {
class DisplayObject;
class MovieClip;
}  // namespace rt

// The header's hourglass. A turn plays the clip from frame 2 (it stops by itself once turned);
// then the sand falls for a number of frames that matches one growth-second at the current
// wetness, shown by moving the masks of the upper and lower sand. The fall stands still while
// no growth is running.
class SandClockAnimation {
 public:
  static constexpr int FPS = 20;
  static constexpr int NONE_ANIMATION = 0;
  static constexpr int ROTATING = 1;
  static constexpr int FALLING = 2;

  // `clip` is the hourglass clip `sandClockAnime`; its child `sandClock` holds the masks.
  explicit SandClockAnimation(std::shared_ptr<rt::MovieClip> clip);

  void startAnimation();
  void play_loop(bool paused);
  // Shows the hourglass while an order grows and adapts the fall to a wetness level (1..4),
  // keeping the share of the fall already done.
  void switchFallingSpeed(int level);

  // Whether an order grows; the hourglass is hidden otherwise (set by the bar).
  std::function<bool()> orderGrows;

  int state() const { return state_; }
  int framesPassed() const { return passed_; }
  int animationTime() const { return animationTime_; }
  int speedLevel() const { return speedLevel_; }
  double maskHeight() const { return h_; }
  std::shared_ptr<rt::DisplayObject> upMask() const { return upMask_.lock(); }
  std::shared_ptr<rt::DisplayObject> downMask() const { return downMask_.lock(); }

 private:
  int lengthFor(int level) const;
  void setMasks(double upY, double downY);
  void rest();
  void fallStep();

  std::weak_ptr<rt::MovieClip> clip_;
  std::weak_ptr<rt::DisplayObject> upMask_, downMask_;
  double h_ = 0;
  int state_ = NONE_ANIMATION;
  int passed_ = 0;
  int animationTime_ = 20;
  int speedLevel_ = 1;
};
