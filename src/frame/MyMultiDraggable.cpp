/*
 * Keeps a draggable, zoomable view within a window. _initialize slips the view in between the
 * target and its parent, and startFlg decides whether touches count. After a move, afterMove marks
 * it as a pan or a pinch and, with isFix on, lets clamp push the content back.
 */
#include "frame/MyMultiDraggable.h"

#include "platform/display/DisplayObjectContainer.h"

namespace {

// The slide along one axis that brings [lo, hi] back to the window [wmin, wmax]: content
// larger than the window must cover it, content smaller must lie inside it.
double slide(double lo, double hi, double wmin, double wmax) {
  // With a window of -100 to 740, wider content lying at -400 to 600 leaves a gap on the right and
  // is moved by 140.
  if (hi - lo > wmax - wmin) {
    if (hi < wmax) return wmax - hi;
    if (lo > wmin) return wmin - lo;
    return 0;
  }
  if (lo < wmin) return wmin - lo;
  if (hi > wmax) return wmax - hi;
  return 0;
}

}  // namespace

MyMultiDraggable::MyMultiDraggable(std::shared_ptr<rt::Stage> stage)
    : MultiDraggable(std::move(stage)) {
  setClassName("MyMultiDraggable");
}

void MyMultiDraggable::_initialize(const std::shared_ptr<rt::DisplayObject>& target,
                                   const rt::Rectangle& rect) {
  OBJECT_RECT = rect;
  if (!target) return;
  auto self = std::static_pointer_cast<MyMultiDraggable>(shared_from_this());
  // The index has to be read while the target is still in its old parent, so this comes before
  // addChild moves it.
  if (auto p = target->parent()) p->addChildAt(self, p->getChildIndex(*target));
  addChild(target);
}

void MyMultiDraggable::_start() {
  startFlg = 1;
}

void MyMultiDraggable::_stop() {
  if (startFlg == 0) return;
  startFlg = 0;
  dropFingers();
}

void MyMultiDraggable::_remove() {
  detachStage();
}

void MyMultiDraggable::flgReset() {
  _is_zoom = false;
  _is_move = false;
}

void MyMultiDraggable::clamp() {
  const double s = scaleX();
  const double left = x() + OBJECT_RECT.left() * s, right = x() + OBJECT_RECT.right() * s;
  const double top = y() + OBJECT_RECT.top() * s, bottom = y() + OBJECT_RECT.bottom() * s;
  setX(x() + slide(left, right, MIN_X, MAX_X));
  setY(y() + slide(top, bottom, MIN_Y, MAX_Y));
}

void MyMultiDraggable::afterMove() {
  if (_downQueue.size() < 2) {
    if (isFix) clamp();
    _is_zoom = false;
    _is_move = true;
  } else {
    _is_zoom = true;
    _is_move = false;
    if (isFix && scaleHenka < 0) clamp();
  }
}
