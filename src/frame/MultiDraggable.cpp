/*
 * Lets fingers drag and scale a container by listening to touches on the whole stage. _downQueue
 * keeps the fingers in the order they came down and _touches their latest stage points; only the
 * first two act. In pts, 0 and 1 are the base points of those two and 2 and 3 their current ones.
 * When a finger comes or goes, resync() takes a new base, and each move then goes to pan() with
 * one finger or to pinch() with more.
 */
#include "frame/MultiDraggable.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Stage.h"

rt::Matrix MatrixHelper::slideMatrix(const rt::Point& from, const rt::Point& to) {
  return rt::Matrix(1, 0, 0, 1, to.x - from.x, to.y - from.y);
}

std::optional<rt::Matrix> MatrixHelper::deltaMatrixArray(const Pts& pts) {
  if (pts[1] && pts[3]) return std::nullopt;
  if (!pts[0] || !pts[2]) return std::nullopt;
  return slideMatrix(*pts[0], *pts[2]);
}

MultiDraggable::MultiDraggable(std::shared_ptr<rt::Stage> stage) : stage_(stage) {
  setClassName("MultiDraggable");
  if (!stage) return;
  // The listeners capture this without owning it; kept as scoped members, they end with the
  // object.
  beginListener_ = stage->addEventListener(rt::TouchEvent::TOUCH_BEGIN, [this](rt::Event& e) {
    if (auto* t = rt::event_cast<rt::TouchEvent>(e)) onBegin(*t);
  });
}

MultiDraggable::~MultiDraggable() = default;

// An object's x and y are in its parent's space, so stage points are converted before use.
// Directly on the stage, or without a parent, they are used as they are.
rt::Point MultiDraggable::toParent(const rt::Point& p) const {
  if (auto par = parent(); par && !par->is<rt::Stage>()) return par->globalToLocal(p);
  return p;
}

// pan() applies the whole move since the base, so a changed set of fingers needs a fresh one. If
// the first finger lifts, the other's last point becomes pts[0] and the view does not jump.
void MultiDraggable::resync() {
  _downMatrix = transformMatrix();
  pts = {};
  if (!_downQueue.empty()) pts[0] = _touches[_downQueue[0]];
  if (_downQueue.size() >= 2) pts[1] = _touches[_downQueue[1]];
}

void MultiDraggable::onBegin(rt::TouchEvent& e) {
  if (!acceptsTouches()) return;
  auto st = stage_.lock();
  if (!st) return;
  if (_downQueue.empty()) {
    moveListener_ = st->addEventListener(rt::TouchEvent::TOUCH_MOVE, [this](rt::Event& ev) {
      if (auto* t = rt::event_cast<rt::TouchEvent>(ev)) onMove(*t);
    });
    endListener_ = st->addEventListener(rt::TouchEvent::TOUCH_END, [this](rt::Event& ev) {
      if (auto* t = rt::event_cast<rt::TouchEvent>(ev)) onEnd(*t);
    });
  }
  if (std::find(_downQueue.begin(), _downQueue.end(), e.touchPointID) == _downQueue.end())
    _downQueue.push_back(e.touchPointID);
  _touches[e.touchPointID] = {e.stageX, e.stageY};
  resync();
  if (_downQueue.size() >= 2) lastDistUpdateFlg = 1;
}

void MultiDraggable::onEnd(rt::TouchEvent& e) {
  if (!acceptsTouches()) return;
  auto it = std::find(_downQueue.begin(), _downQueue.end(), e.touchPointID);
  if (it == _downQueue.end()) return;
  // Lifting a third finger leaves the acting pair, and so its reference distance, unchanged.
  const bool pairChanged = it - _downQueue.begin() < 2;
  _downQueue.erase(it);
  _touches.erase(e.touchPointID);
  if (_downQueue.empty()) {
    moveListener_.reset();
    endListener_.reset();
    pts = {};
    return;
  }
  resync();
  // A new pair must not be measured against the old pair's distance: the scale would jump.
  if (pairChanged && _downQueue.size() >= 2) lastDistUpdateFlg = 1;
}

void MultiDraggable::onMove(rt::TouchEvent& e) {
  if (!acceptsTouches()) return;
  const bool tracked =
      std::find(_downQueue.begin(), _downQueue.end(), e.touchPointID) != _downQueue.end();
  if (tracked) {
    _touches[e.touchPointID] = {e.stageX, e.stageY};
    pts[2] = _touches[_downQueue[0]];
    pts[3] =
        _downQueue.size() >= 2 ? std::optional<rt::Point>(_touches[_downQueue[1]]) : std::nullopt;
    if (_downQueue.size() >= 2)
      pinch();
    else
      pan();
  }
  afterMove();
}

void MultiDraggable::pan() {
  if (!pts[0] || !pts[2]) return;
  const rt::Point from = toParent(*pts[0]), to = toParent(*pts[2]);
  // Starts from the base matrix, not the last position, so moves do not accumulate errors: base x
  // 50 and a finger going from 100 to 130 in parent space give 80, however many events lie
  // between.
  rt::Matrix m = _downMatrix;
  m.translate(to.x - from.x, to.y - from.y);
  setTransformMatrix(m);
}

void MultiDraggable::pinch() {
  if (!pts[0] || !pts[1] || !pts[2] || !pts[3]) return;
  const double d = std::hypot(pts[3]->x - pts[2]->x, pts[3]->y - pts[2]->y);
  new_dist = d;
  // The first step of a new pair only records its distance, and the equality test below then ends
  // it.
  if (lastDistUpdateFlg) {
    lastDistUpdateFlg = 0;
    last_dist = d;
  }
  _center = {(pts[0]->x + pts[1]->x) / 2, (pts[0]->y + pts[1]->y) / 2};
  if (d == last_dist) return;
  const double change = d - last_dist;
  // Stored before the dead-zone test, so dropped steps do not add up: three steps of 2 px scale
  // nothing.
  last_dist = d;
  if (std::abs(change) <= PINCH_DEAD_PX) return;
  // At speed 1, a distance going from 200 to 210 gives a factor of 1.1.
  const double factor = 1 + change / 100 * SCALE_SPEED;
  const double oldScale = scaleX();
  if (!(oldScale > 0)) return;
  const double newScale = std::clamp(oldScale * factor, SCALE_MIN, SCALE_MAX);
  const rt::Point c = toParent(_center);
  // Taken from the clamped scale, so at a limit k is 1 and the view stays put. With c.x 300, x 100
  // and k 1.1, nx is 300 - 220 = 80, which holds the centre still.
  const double k = newScale / oldScale;
  const double nx = c.x - (c.x - x()) * k;
  const double ny = c.y - (c.y - y()) * k;
  setScaleX(newScale);
  setScaleY(newScale);
  setX(nx);
  setY(ny);
  scaleHenka = newScale - oldScale;
}

void MultiDraggable::dropFingers() {
  _downQueue.clear();
  _touches.clear();
  pts = {};
  moveListener_.reset();
  endListener_.reset();
}

// Final for this object, as beginListener_ is made only in the constructor; dropFingers() alone
// leaves it ready for the next touch.
void MultiDraggable::detachStage() {
  dropFingers();
  beginListener_.reset();
}
