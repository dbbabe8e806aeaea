/*
 * Works out camera moves and slide positions as values that the caller applies to the stage.
 * cameraSteps divides a move, Camera::start stores the result and Camera::tick tells on each frame
 * whether to take a step. slideStep keeps no state: the caller hands back the mode and count from
 * the last result.
 */
#include "growing/GameSceneRules.h"

namespace gamescene_rules {

Steps cameraSteps(rt::Point target, rt::Point goal, double scale, double currentScale) {
  Steps s;
  auto with = [&](int n) {
    s.count = n;
    s.dx = (goal.x - target.x) / n;
    s.dy = (goal.y - target.y) / n;
    s.dscale = (scale - currentScale) / n;
  };
  // The test below uses the eight-step sizes. A move of (100, 40) gives 12.5 and 5 and keeps 8
  // steps; (60, 40) gives 7.5 and 5, so it becomes 4 steps of 15 and 10.
  with(8);
  if (s.dx < 10 && s.dy < 10) with(4);
  return s;
}

void Camera::start(const Steps& steps, rt::Point pivot) {
  assistLocal = pivot;
  hasPivot = true;
  loop_num = steps.count;
  moveX = steps.dx;
  moveY = steps.dy;
  moveScale = steps.dscale;
  loop_cnt = 0;
  moveAssistFlg = 1;
}

Camera::Tick Camera::tick() {
  if (moveAssistFlg == 2) {
    moveAssistFlg = 0;
    return Tick::Settled;
  }
  if (moveAssistFlg != 1) return Tick::Idle;
  // With loop_num 4, four calls return Step, the fifth Finished, the sixth Settled and later ones
  // Idle.
  ++loop_cnt;
  if (loop_cnt > loop_num) {
    moveAssistFlg = 2;
    moveX = moveY = moveScale = 0;
    hasPivot = false;
    return Tick::Finished;
  }
  return Tick::Step;
}

Slide slideStep(int mode, int t, bool isMax) {
  const double T = SLIDE_FRAMES, D = SLIDE_DISTANCE;
  Slide s;
  s.mode = mode;
  s.t = t;
  switch (mode) {
    case START_SEICHO:
      // For t from 0 to 9 the offset runs from 0 to 450; the call with t at 10 sets the full 500
      // and changes the mode.
      if (t < SLIDE_FRAMES) {
        s.panel = D * t / T;
        s.t = t + 1;
      } else {
        s.t = 0;
        s.mode = SEICHO_TAIKI;
        s.panel = D;
      }
      break;
    case START_SEICHO2:
      if (t < SLIDE_FRAMES) {
        s.footer = D * t / T;
        s.header = -D * t / T;
        s.t = t + 1;
      } else {
        s.t = 0;
        s.mode = SEICHO_TAIKI;
        s.footer = D;
        s.header = -D;
      }
      break;
    case FINISH_SEICHO:
      if (t < SLIDE_FRAMES) {
        s.panel = s.footer = D * (1 - t / T);
        s.header = -D * (1 - t / T);
        if (isMax) s.spiritAlpha = 1 - (t + 1) / T;
        s.t = t + 1;
      } else {
        s.t = 0;
        s.mode = NO_SEICHO;
        s.panel = s.footer = s.header = 0.0;
        s.spiritTaps = true;
        s.restartView = true;
        if (isMax) {
          s.clearMax = true;
          s.spiritAlpha = 0.0;
          s.spiritTaps = false;
        }
      }
      break;
    case PUT_ANIMATION:
      if (t < SLIDE_FRAMES) {
        s.t = t + 1;
        s.spiritAlpha = s.t / T;
      } else {
        s.t = 0;
        s.mode = NO_SEICHO;
        s.spiritAlpha = 1.0;
        s.spiritTaps = true;
      }
      break;
    default:
      break;
  }
  return s;
}

}  // namespace gamescene_rules
