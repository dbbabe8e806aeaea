/*
 * Glides a view in equal steps: start fixes the per-step amounts and step applies them until the
 * count runs out.
 */
#include "freebottle/MoveAssist.h"

#include "platform/display/DisplayObject.h"

void MoveAssist::start(rt::DisplayObject& view, const rt::DisplayObject& anchor, rt::Point goal,
                       double h, double target) {
  const rt::Point p = anchor.localToGlobal({0, 0});
  const double dx = goal.x - p.x;
  const double dy = goal.y - p.y + h;
  // Kept in the view's own coordinates, so the anchor can be found again after each change of
  // scale.
  assistLocal = view.globalToLocal(p);
  auto over = [&](int n) {
    loop_num = n;
    moveX = dx / n;
    moveY = dy / n;
    moveScale = (target - view.scaleX()) / n;
  };
  over(STEPS);
  if (moveX < NEAR_PX && moveY < NEAR_PX) over(NEAR_STEPS);
  loop_cnt = 0;
  moveAssistFlg = 1;
}

bool MoveAssist::step(rt::DisplayObject& view) {
  if (moveAssistFlg != 1) return false;
  // With loop_num 8, eight calls move the view and the ninth returns true.
  if (++loop_cnt > loop_num) {
    moveAssistFlg = 2;
    moveX = moveY = moveScale = 0;
    return true;
  }
  view.setX(view.x() + moveX);
  view.setY(view.y() + moveY);
  const rt::Point b = view.localToGlobal(assistLocal);
  view.setScaleX(view.scaleX() + moveScale);
  view.setScaleY(view.scaleY() + moveScale);
  const rt::Point a = view.localToGlobal(assistLocal);
  // Scaling shifts the anchor from b to a; adding the difference puts it back.
  view.setX(view.x() + (b.x - a.x));
  view.setY(view.y() + (b.y - a.y));
  return false;
}
