/*
 * Holds the placement state of one display-tree node (position, scale, rotation, alpha,
 * visibility, colour transform, mask) and answers geometry, bounds and hit-test questions from it.
 * Setters sanitise a value, store it if it differs, then report the change upward so that
 * ancestors get new change marks. Matrices are built on demand from the stored fields and
 * multiplied along the parent chain, so coordinate conversion costs one step per ancestor. Masks
 * are shared through a user count that setMask and the destructor keep in balance, and both
 * marking and hit testing depend on it.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"

namespace rt {

namespace {

// Filtering comes before the comparison in assign: a NaN never equals itself, so a stored one
// would count as a change on each set.
double finiteOr(double v, double fallback) {
  return std::isfinite(v) ? v : fallback;
}

// Result lies in (-180, 180]: 270 becomes -90, -180 becomes 180 and 540 becomes 180, so equal
// angles compare equal in assign.
double normalizeDegrees(double d) {
  if (!std::isfinite(d)) return 0;
  d = std::fmod(d, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// Right and bottom edges count as inside: x = 10 hits a rectangle with x 0 and width 10.
bool containsInclusive(const Rectangle& r, double x, double y) {
  return x >= r.x && x <= r.right() && y >= r.y && y <= r.bottom();
}

// Assigns and reports whether the value changed.
template <class T>
bool assign(T& field, const T& v) {
  if (field == v) return false;
  field = v;
  return true;
}

}  // namespace

DisplayObject::DisplayObject() = default;

// The mask may outlive this object, so its count must drop here or it would go on being treated as
// a mask.
DisplayObject::~DisplayObject() {
  if (mask_) --mask_->maskUsers_;
}

// A hidden object shows nothing in its parent, so a change inside it goes no higher; a mask
// draws hidden or not, so a change that passed through one goes all the way up.
void DisplayObject::markChanged() const {
  // The object's own mark changes even when it is hidden; only the climb to the parents depends on
  // visibility.
  changeMark_ = newChangeMark();
  bool throughMask = isMask();
  for (const DisplayObject* o = this; o->visible_ || throughMask;) {
    auto p = o->parent_.lock();
    if (!p) break;
    p->changeMark_ = newChangeMark();
    throughMask = throughMask || p->isMask();
    o = p.get();
  }
}

// A hidden mask still shapes what another object shows, so moving it has to be reported.
void DisplayObject::markPlacementChanged() const {
  if (!visible_ && !isMask()) return;
  markShownChanged();
}

// Marks the parent, not this object, so a cache of this object's own content stays valid when it
// merely moves.
void DisplayObject::markShownChanged() const {
  if (auto p = parent_.lock()) p->markChanged();
}

void DisplayObject::adoptDrawing(Graphics& g) {
  g.owner_ = this;
}

void DisplayObject::draw(Canvas&) const {}

void DisplayObject::setX(double v) {
  if (assign(x_, finiteOr(v, 0))) markPlacementChanged();
  // Runs even when the value was equal: the act of setting takes the object from the timeline, not
  // the difference.
  takeTransform();
}
void DisplayObject::setY(double v) {
  if (assign(y_, finiteOr(v, 0))) markPlacementChanged();
  takeTransform();
}
void DisplayObject::setScaleX(double v) {
  if (assign(scaleX_, finiteOr(v, 0))) markPlacementChanged();
  takeTransform();
}
void DisplayObject::setScaleY(double v) {
  if (assign(scaleY_, finiteOr(v, 0))) markPlacementChanged();
  takeTransform();
}
void DisplayObject::setRotation(double degrees) {
  if (assign(rotation_, normalizeDegrees(degrees))) markPlacementChanged();
  takeTransform();
}
void DisplayObject::setAlpha(double v) {
  if (assign(alpha_, std::clamp(finiteOr(v, 0), 0.0, 1.0))) markPlacementChanged();
  takeTransform();
}
void DisplayObject::setVisible(bool v) {
  // visible_ already has its new value here, so markPlacementChanged would return early on hiding
  // and the parent would keep its old look.
  if (assign(visible_, v)) markShownChanged();
  visibleByCode_ = true;
}

// Writes without setting transformByCode_, so later keyframes can still move the object. The |=
// form runs each assignment and leads to one report for the whole batch.
void DisplayObject::applyTimelineProperties(double x, double y, double sx, double sy, double rot,
                                            double alpha) {
  bool moved = assign(x_, finiteOr(x, 0));
  moved |= assign(y_, finiteOr(y, 0));
  moved |= assign(scaleX_, finiteOr(sx, 1));
  moved |= assign(scaleY_, finiteOr(sy, 1));
  moved |= assign(rotation_, normalizeDegrees(rot));
  moved |= assign(alpha_, std::clamp(finiteOr(alpha, 1), 0.0, 1.0));
  if (moved) markPlacementChanged();
}
void DisplayObject::applyTimelineVisible(bool v) {
  if (assign(visible_, v)) markShownChanged();
}
void DisplayObject::applyTimelineColorTransform(const ColorTransform& ct) {
  if (assign(colorTransform_, ct)) markPlacementChanged();
}

Rectangle DisplayObject::contentBounds(bool) const {
  return {};
}
bool DisplayObject::hitTestContent(double, double, bool) const {
  return false;
}
Rectangle DisplayObject::localBounds(bool strokes) const {
  return contentBounds(strokes);
}

// Measured after the object's own transform: content 100 by 50 turned 90 degrees is 50 wide.
double DisplayObject::width() const {
  return transformMatrix().transformRect(localBounds(true)).width;
}
double DisplayObject::height() const {
  return transformMatrix().transformRect(localBounds(true)).height;
}

// The parent-space bounds of a rectangle under scale then rotation are
// |sx cos| w + |sy sin| h wide and |sx sin| w + |sy cos| h tall: solve for one scale.
void DisplayObject::setWidth(double w) {
  Rectangle lb = localBounds(true);
  if (lb.isEmpty() || !std::isfinite(w)) return;
  w = std::max(w, 0.0);
  const double oldX = scaleX_, oldY = scaleY_;
  Matrix r = Matrix::compose(1, 1, rotation_, 0, 0);
  double cs = std::abs(r.a), sn = std::abs(r.b);
  double sign = scaleX_ < 0 ? -1 : 1;
  // Solves for scaleX while the content's width adds to the result; near 90 degrees cs is almost 0
  // and dividing by it would explode, so scaleY is solved instead. The other side's share can
  // exceed the target: 100 by 100 at 45 degrees and scale 1 has a share of 70.7, so asking for 50
  // gives a negative scale, held at 0.
  if (cs * lb.width > 1e-9) {
    double s = (w - std::abs(scaleY_) * sn * lb.height) / (cs * lb.width);
    scaleX_ = sign * std::max(s, 0.0);
  } else if (sn * lb.height > 1e-9) {
    double s = (w - std::abs(scaleX_) * cs * lb.width) / (sn * lb.height);
    scaleY_ = (scaleY_ < 0 ? -1 : 1) * std::max(s, 0.0);
  }
  if (scaleX_ != oldX || scaleY_ != oldY) markPlacementChanged();
  takeTransform();
}

void DisplayObject::setHeight(double h) {
  Rectangle lb = localBounds(true);
  if (lb.isEmpty() || !std::isfinite(h)) return;
  h = std::max(h, 0.0);
  const double oldX = scaleX_, oldY = scaleY_;
  Matrix r = Matrix::compose(1, 1, rotation_, 0, 0);
  double cs = std::abs(r.a), sn = std::abs(r.b);
  // Same solution with the axes swapped. For content 100 by 50 at 90 degrees, a height of 200
  // takes the second branch and gives scaleX 200 / 100 = 2.
  if (cs * lb.height > 1e-9) {
    double s = (h - std::abs(scaleX_) * sn * lb.width) / (cs * lb.height);
    scaleY_ = (scaleY_ < 0 ? -1 : 1) * std::max(s, 0.0);
  } else if (sn * lb.width > 1e-9) {
    double s = (h - std::abs(scaleY_) * cs * lb.height) / (sn * lb.width);
    scaleX_ = (scaleX_ < 0 ? -1 : 1) * std::max(s, 0.0);
  }
  if (scaleX_ != oldX || scaleY_ != oldY) markPlacementChanged();
  takeTransform();
}

Rectangle DisplayObject::boundsIn(const DisplayObject* space, bool strokes) const {
  Rectangle lb = localBounds(strokes);
  if (space == this) return lb;
  Matrix m = concatenatedMatrix();
  // Goes up to the top of this tree, then down into the other space, so the two objects need no
  // direct relation.
  if (space) m.concat(space->concatenatedMatrix().inverted());
  // Empty content still has a place: the result is a zero-size rectangle at the object's
  // transformed origin.
  if (lb.isEmpty()) {
    Point p = m.transformPoint({0, 0});
    return {p.x, p.y, 0, 0};
  }
  return m.transformRect(lb);
}

Rectangle DisplayObject::getBounds() const {
  return localBounds(true);
}
Rectangle DisplayObject::getBounds(const DisplayObject& space) const {
  return boundsIn(&space, true);
}
Rectangle DisplayObject::getRect() const {
  return localBounds(false);
}
Rectangle DisplayObject::getRect(const DisplayObject& space) const {
  return boundsIn(&space, false);
}

Point DisplayObject::localToGlobal(const Point& p) const {
  return concatenatedMatrix().transformPoint(p);
}
Point DisplayObject::globalToLocal(const Point& p) const {
  return concatenatedMatrix().inverted().transformPoint(p);
}

Matrix DisplayObject::transformMatrix() const {
  return Matrix::compose(scaleX_, scaleY_, rotation_, x_, y_);
}

void DisplayObject::setTransformMatrix(const Matrix& m) {
  bool moved = assign(x_, finiteOr(m.tx, 0));
  moved |= assign(y_, finiteOr(m.ty, 0));
  double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  // Lengths from hypot lose the sign, so a mirror is put on the y axis. The matrix of scaleX -1
  // reads back as scaleY -1 with rotation 180, which is the same transform. Skew has no field and
  // is dropped.
  if (m.determinant() < 0) sy = -sy;
  moved |= assign(scaleX_, finiteOr(sx, 0));
  moved |= assign(scaleY_, finiteOr(sy, 0));
  moved |= assign(rotation_, sx > 0 ? normalizeDegrees(std::atan2(m.b, m.a) * 180.0 / M_PI) : 0);
  if (moved) markPlacementChanged();
  takeTransform();
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = transformMatrix();
  // Order matters: the nearest parent is applied first and the topmost ancestor last.
  for (auto p = parent(); p; p = p->parent()) m.concat(p->transformMatrix());
  return m;
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
  if (assign(colorTransform_, ct)) markPlacementChanged();
  takeTransform();
}

ColorTransform DisplayObject::effectiveColorTransform() const {
  ColorTransform ct = colorTransform_;
  ct.alphaMultiplier *= alpha_;
  // The offset is scaled too, or an object with alpha 0 could still show through it. With alpha
  // 0.5 and offset 100, a pixel alpha of 100 gives 50 + 50 = 100, half of 200.
  ct.alphaOffset *= alpha_;
  return ct;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
  if (m) {
    // A hit test on an ancestor descends into its children, reaches this object and would ask the
    // mask again without end. Both checks run before any count changes, so a throw leaves the
    // state as it was.
    for (const DisplayObject* p = this; p;) {
      if (p == m.get())
        throw std::invalid_argument("setMask: an object cannot be masked by itself or an ancestor");
      auto par = p->parent_.lock();
      p = par.get();
    }
    // Hit tests follow mask chains, so a loop would never end.
    for (const DisplayObject* q = m.get(); q; q = q->mask_.get())
      if (q == this) throw std::invalid_argument("setMask: masks would form a loop");
    // Raised before the marking below, so that a new mask which is hidden already passes the
    // isMask test and its parent is marked.
    ++m->maskUsers_;
  }
  if (m == mask_) {  // the same mask again: its user count is as it was
    if (m) --m->maskUsers_;
    return;
  }
  // An object stops or starts being drawn as itself when it becomes or stops being a mask.
  if (mask_) {
    --mask_->maskUsers_;
    mask_->markPlacementChanged();
  }
  if (m) m->markPlacementChanged();
  mask_ = std::move(m);
  markPlacementChanged();
}

// Null when the topmost object is not a Stage. weak_from_this gives null, where shared_from_this
// would throw, for an object not held by a shared_ptr.
std::shared_ptr<Stage> DisplayObject::stage() const {
  std::shared_ptr<DisplayObjectContainer> top = parent();
  if (!top) {
    auto self = std::const_pointer_cast<DisplayObject>(weak_from_this().lock());
    return std::dynamic_pointer_cast<Stage>(self);
  }
  for (auto p = top->parent(); p; p = p->parent()) top = p;
  return std::dynamic_pointer_cast<Stage>(top);
}

std::shared_ptr<DisplayObject> DisplayObject::root() const {
  auto self = std::const_pointer_cast<DisplayObject>(weak_from_this().lock());
  if (!self || is<Stage>()) return self;
  std::shared_ptr<DisplayObject> cur = self;
  // cur trails one step behind p, so on reaching the stage it is the stage's direct child. In a
  // detached tree it ends as the topmost ancestor.
  for (auto p = parent(); p; p = p->parent()) {
    if (p->is<Stage>()) return cur;
    cur = p;
  }
  return cur;
}

bool DisplayObject::hitTestLocal(double x, double y, bool shapeFlag) const {
  if (mask_) {
    // The mask may sit elsewhere in the tree, so the point goes through global space. Its drawn
    // shape is tested whatever shapeFlag says.
    Point g = concatenatedMatrix().transformPoint({x, y});
    Point ml = mask_->globalToLocal(g);
    if (!mask_->hitTestLocal(ml.x, ml.y, true)) return false;
  }
  if (hitTestContent(x, y, shapeFlag)) return true;
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(this)) {
    for (const auto& ch : c->children()) {
      if (!ch->visible() || ch->isMask()) continue;
      // Children are placed in this object's space, so the inverse of a child's own matrix is
      // enough to enter its space.
      Point p = ch->transformMatrix().inverted().transformPoint({x, y});
      if (ch->hitTestLocal(p.x, p.y, shapeFlag)) return true;
    }
  }
  return false;
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
  if (!shapeFlag) {
    Rectangle b = localBounds(true);
    // A rectangle with only one zero side, such as a horizontal line, is still tested.
    if (b.isEmpty() && !(b.width > 0 || b.height > 0)) return false;
    // The box is axis-aligned after the transform, so the empty corners around a rotated object
    // count as hits; masks play no part in this mode.
    return containsInclusive(concatenatedMatrix().transformRect(b), stageX, stageY);
  }
  Point l = globalToLocal({stageX, stageY});
  return hitTestLocal(l.x, l.y, true);
}

std::shared_ptr<EventDispatcher> DisplayObject::keepAlive() {
  return weak_from_this().lock();
}

// The returned pointer keeps nothing alive, because the temporary lock ends with the call.
EventDispatcher* DisplayObject::bubbleParent() const {
  return parent_.lock().get();
}

// Also null when the target is a display object that no shared_ptr holds.
std::shared_ptr<DisplayObject> targetObject(const Event& e) {
  auto* d = dynamic_cast<DisplayObject*>(e.target);
  return d ? d->weak_from_this().lock() : nullptr;
}

std::shared_ptr<DisplayObject> currentTargetObject(const Event& e) {
  auto* d = dynamic_cast<DisplayObject*>(e.currentTarget);
  return d ? d->weak_from_this().lock() : nullptr;
}

}  // namespace rt
