/*
 * Drives the spray overlay as a small state machine over two timelines, the outer clip that opens
 * and closes and the inner clip that plays the cycles. _set asks for a spray and picks the entry
 * point from the current outer frame; _play_loop_bool must then be polled, since only it moves the
 * state on and starts the cycles.
 */
#include "growing/KirifukiAnim.h"

#include <algorithm>

#include "frame/PopUpBase.h"
#include "frame/SoundMaster.h"
#include "growing/ClipUtil.h"
#include "platform/assets/SymbolNeeds.h"

RT_SYMBOL_NEEDS(KirifukiAnim, {.symbol = "KirifukiAnim", .stop = 11},
                {.symbol = "KirifukiAnim", .stop = 21}, {.symbol = "KirifukiAnim", .child = "_in"},
                {.symbol = "KirifukiAnim", .child = "_in2"});

namespace {

// Label frames in frame order; missing ones fall back so faulty art cannot hang the overlay.
int labelAt(const rt::MovieClip& clip, size_t i, int fallback) {
  // The inner max keeps the clamp bounds in order even for a clip that reports no frames.
  const auto& labels = clip.currentLabels();
  return i < labels.size() ? std::clamp(labels[i].frame, 1, std::max(1, clip.totalFrames()))
                           : fallback;
}

}  // namespace

KirifukiAnim::KirifukiAnim() : AnimBase(SYMBOL), playSE_(PopUpBase::context().playSE) {
  setName("_kirifukiAnim");
}

void KirifukiAnim::onConstruct() {
  AnimBase::onConstruct();
  // Order matters: a missing stop or close label takes the frame of the one before it.
  open_ = labelAt(*this, 0, 2);
  stop_ = labelAt(*this, 1, open_);
  close_ = labelAt(*this, 2, stop_);
  end_ = labelAt(*this, 3, totalFrames());
  if (auto in = inner()) {
    inOpen_ = labelAt(*in, 0, 1);
    inSpray_ = labelAt(*in, 1, inOpen_);
    inClose_ = labelAt(*in, 2, in->totalFrames());
  }
  cliputil::noTaps(cliputil::childAt(*this, "_in2"));
}

std::shared_ptr<rt::MovieClip> KirifukiAnim::inner() const {
  return cliputil::clipAt(*this, "_in");
}

void KirifukiAnim::_set() {
  setVisible(true);
  setX(0);
  setY(0);
  const int f = currentFrame();
  if (f == open_ || f == close_) {
    gotoAndPlay(open_ + 1);
    popStat = POPSTAT_OPEN;
  } else if (f > stop_) {
    // Closing: the opening resumes at the mirror image of where the closing had got to.
    popStat = POPSTAT_OPEN;
    // With stop at 11, a closing that has reached 14 resumes at 8. From the end frame 21 the
    // mirror is 1, so the opening starts afresh just after the resting frame.
    const int d = f - stop_;
    gotoAndPlay(stop_ - d > 1 ? stop_ - d : open_ + 1);
  } else if (f == stop_) {
    ++_stock;
  }
  // Anywhere else the overlay is still opening and the spray joins it.
}

void KirifukiAnim::startCycle() {
  if (auto in = inner()) in->gotoAndPlay(inOpen_);
  if (playSE_) playSE_(SoundMaster::SE_KIRIFUKI);
}

int KirifukiAnim::_play_loop_bool() {
  auto in = inner();
  switch (popStat) {
    case POPSTAT_OPEN:
      // An exact match, so the clip has to halt on this frame for the poll to be sure of seeing
      // it.
      if (currentFrame() == stop_) {
        popStat = POPSTAT_ACTIVE;
        startCycle();
      }
      return 0;
    case POPSTAT_ACTIVE:
      // Without the inner clip no cycle could ever end, so the overlay closes at once.
      if (!in) {
        gotoAndPlay(close_);
        popStat = POPSTAT_CLOSE;
        return 0;
      }
      if (in->currentFrame() == inSpray_) return 1;
      if (in->currentFrame() == inClose_) {
        // However high the count, it buys one cycle and is then cleared.
        if (_stock > 0) {
          startCycle();
        } else {
          gotoAndPlay(close_);
          popStat = POPSTAT_CLOSE;
        }
        _stock = 0;
      }
      return 0;
    case POPSTAT_CLOSE:
      if (currentFrame() == end_) {
        // Leaving the closing state is what makes 2 come back only once.
        popStat = POPSTAT_INACTIVE;
        setVisible(false);
        setX(0);
        return 2;
      }
      return 0;
    default:
      return 0;
  }
}
