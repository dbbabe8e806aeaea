#pragma once

#include <optional>

#include "platform/display/Point.h"

// The growing screen's rules that need no stage: its camera moves and the slides of its growth
// mode, as plain values.
namespace gamescene_rules {

// ---- camera ----

// One move of the pan-and-pinch view toward a goal: the point now at `target` (stage
// coordinates) is carried to `goal` while the view's scale goes to `scale`, in 8 equal steps,
// or in 4 when both position steps, taken with their signs, are below 10 px (any move up and to
// the left, and any short move).
struct Steps {
  int count = 0;
  double dx = 0, dy = 0, dscale = 0;
};
Steps cameraSteps(rt::Point target, rt::Point goal, double scale, double currentScale);

// The camera's state: idle, moving, then finished for one frame. A new move replaces a running
// one.
struct Camera {
  int moveAssistFlg = 0;  // 0 idle, 1 moving, 2 finished (for one frame)
  int loop_num = 0;
  int loop_cnt = 0;
  double moveX = 0, moveY = 0, moveScale = 0;
  rt::Point assistLocal;  // the pivot, in the zoom frame's coordinates
  bool hasPivot = false;

  void start(const Steps& steps, rt::Point pivot);
  enum class Tick {
    Idle,      // no move
    Step,      // take one step (moveX, moveY, moveScale)
    Finished,  // the move has just ended: nothing more this frame
    Settled,   // the frame after a finished move
  };
  Tick tick();
};

// ---- growth-mode slides ----

inline constexpr int NO_SEICHO = 0;
inline constexpr int START_SEICHO = 1;   // the sprayer panel slides out
inline constexpr int SEICHO_TAIKI = 2;   // waiting for the rank-up
inline constexpr int START_SEICHO2 = 3;  // header and footer slide out
inline constexpr int FINISH_SEICHO = 4;  // all three slide back
inline constexpr int PUT_ANIMATION = 5;  // the spirits fade in after a put-down
inline constexpr int SLIDE_FRAMES = 10;
inline constexpr double SLIDE_DISTANCE = 500;

// What one frame of the slides sets: each piece's offset from its home (the panel and the
// footer slide down, the header up, so its offset is negative), the spirits' opacity and taps,
// the next mode and frame count.
struct Slide {
  int mode = NO_SEICHO;
  int t = 0;
  std::optional<double> panel, footer, header, spiritAlpha;
  std::optional<bool> spiritTaps;
  bool restartView = false;
  bool clearMax = false;
};
Slide slideStep(int mode, int t, bool isMax);

}  // namespace gamescene_rules
