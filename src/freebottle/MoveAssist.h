#pragma once

// The dress-up screen's glide of its pan view: in 8 steps (4 when the anchor is already near),
// the view moves so that an anchor reaches a goal point on the stage while the scale changes to
// a target about the anchor. It moves the view directly and leaves its bounds to the next drag.

#include <memory>

#include "platform/display/Point.h"

namespace rt {
class DisplayObject;
}

struct MoveAssist {
  static constexpr int STEPS = 8;
  static constexpr int NEAR_STEPS = 4;
  static constexpr double NEAR_PX = 10;  // per step, compared with their signs

  int moveAssistFlg = 0;  // 0 idle, 1 running, 2 finished and not yet acknowledged
  int loop_num = 0, loop_cnt = 0;
  double moveX = 0, moveY = 0, moveScale = 0;
  rt::Point assistLocal;

  // Starts a glide of `view` bringing `anchor`'s origin to (goal.x, goal.y + h) at `target`.
  void start(rt::DisplayObject& view, const rt::DisplayObject& anchor, rt::Point goal, double h,
             double target);
  // One step while running; true on the step that finds the glide finished.
  bool step(rt::DisplayObject& view);
  bool running() const { return moveAssistFlg == 1; }
};
