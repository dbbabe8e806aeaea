/*
 * Drives the hourglass through a turn and then a fall of sand, one step per play_loop call.
 * startAnimation begins the turn, play_loop switches to the fall once the clip stops playing, and
 * the end of the fall returns to rest until startAnimation is called again. The clip and masks are
 * held weakly, so the owner of the display tree decides how long they live.
 */
#include "growing/SandClockAnimation.h"

#include <algorithm>

#include "growing/HeaderRules.h"
#include "platform/assets/SymbolNeeds.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/MovieClip.h"
#include "state/Pro.h"

RT_SYMBOL_NEEDS(SandClockAnimation, {.symbol = "HeaderSandClock", .stop = 1},
                {.symbol = "HeaderSandClock", .frame = 3},
                {.symbol = "HeaderSandClock", .child = "sandClock.upMask"},
                {.symbol = "HeaderSandClock", .child = "sandClock.downMask"});

SandClockAnimation::SandClockAnimation(std::shared_ptr<rt::MovieClip> clip) : clip_(clip) {
  if (!clip) return;
  upMask_ = rt::findByPath(*clip, "sandClock.upMask");
  downMask_ = rt::findByPath(*clip, "sandClock.downMask");
  if (auto up = upMask_.lock()) h_ = up->height();
  rest();
}

void SandClockAnimation::setMasks(double upY, double downY) {
  if (auto up = upMask_.lock()) up->setY(upY);
  if (auto down = downMask_.lock()) down->setY(downY);
}

// At rest the upper sand shows its last third and the lower sand is full.
void SandClockAnimation::rest() {
  // For a mask height of 30 the upper mask rests at 20 and the lower at 0.
  setMasks(h_ * 2 / 3, 0);
}

int SandClockAnimation::lengthFor(int level) const {
  auto clip = clip_.lock();
  return headerrules::fallLength(Pro::getValueChangedByWet(level), clip ? clip->totalFrames() : 0);
}

void SandClockAnimation::startAnimation() {
  state_ = ROTATING;
  rest();
  if (auto clip = clip_.lock()) clip->gotoAndPlay(2);
}

void SandClockAnimation::play_loop(bool paused) {
  auto clip = clip_.lock();
  if (!clip) return;
  if (state_ == ROTATING) {
    // The pause flag isn't consulted here, so a turn under way finishes even while growth stands
    // still.
    if (clip->isPlaying()) return;
    state_ = FALLING;
    passed_ = 0;
    animationTime_ = lengthFor(speedLevel_);
    setMasks(0, h_);
    clip->gotoAndStop(1);
  } else if (state_ == FALLING && !paused) {
    fallStep();
  }
}

void SandClockAnimation::fallStep() {
  // A fall of no length (a fast wetness with a long turn) ends at once.
  if (passed_ >= animationTime_) {
    state_ = NONE_ANIMATION;
    rest();
    return;
  }
  ++passed_;
  // The check above leaves animationTime_ greater than passed_, so the divisor is at least 1. With
  // height 30, half the fall puts the upper mask at 10 and the lower at 22.5.
  const double f = double(passed_) / animationTime_;
  setMasks(h_ * 2 / 3 * f, h_ - h_ / 2 * f);
}

void SandClockAnimation::switchFallingSpeed(int level) {
  // Updated before the early return, so visibility follows the order even when the level is
  // unchanged.
  if (auto clip = clip_.lock()) clip->setVisible(!orderGrows || orderGrows());
  level = std::clamp(level, 1, Pro::WET_MAX_LV);
  if (level == speedLevel_) return;
  const int oldLen = animationTime_;
  speedLevel_ = level;
  animationTime_ = lengthFor(level);
  passed_ = headerrules::carriedFrames(passed_, oldLen, animationTime_);
}
