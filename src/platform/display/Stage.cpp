/*
 * Turns host input and frame ticks into events on the display tree. pointerDown, pointerMove and
 * pointerUp first run updateHover, which hit-tests the point, stores the result in hovered_ and
 * sends the out and over events; their own event then goes to whatever hovered_ still holds.
 * Touches hit-test afresh and leave the hover state alone. Hover and press targets are weak, so
 * input keeps no discarded object alive.
 */
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace rt {

namespace {

// Content means drawn geometry was hit on an object that cannot take input itself; the nearest
// enclosing container may claim it.
enum class HitKind { None, Content, Target };

struct Hit {
  HitKind kind = HitKind::None;
  std::shared_ptr<InteractiveObject> target;
};

bool hitAreaHit(const Sprite& area, const Point& global) {
  Point l = area.globalToLocal(global);
  return area.hitTestLocal(l.x, l.y, true);
}

// `local` is `global` in obj's own space.
Hit find(const std::shared_ptr<DisplayObject>& obj, const Point& local, const Point& global) {
  if (!obj->visible() || obj->isMask() || obj->isHitArea()) return {};
  if (auto m = obj->mask()) {
    // The mask may sit elsewhere in the tree, so it is tested from the global point, not from
    // obj's local one.
    Point ml = m->globalToLocal(global);
    if (!m->hitTestLocal(ml.x, ml.y, true)) return {};
  }
  auto io = std::dynamic_pointer_cast<InteractiveObject>(obj);
  if (!io)
    return obj->hitTestContent(local.x, local.y, true) ? Hit{HitKind::Content, nullptr} : Hit{};
  bool enabled = io->mouseEnabled();
  auto cont = std::dynamic_pointer_cast<DisplayObjectContainer>(obj);
  if (!cont) {
    if (enabled && obj->hitTestContent(local.x, local.y, true)) return {HitKind::Target, io};
    return {};
  }
  auto sprite = std::dynamic_pointer_cast<Sprite>(obj);
  auto area = sprite ? sprite->hitArea() : nullptr;
  if (!cont->mouseChildren()) {
    if (!enabled) return {};
    bool hit = area ? hitAreaHit(*area, global) : obj->hitTestLocal(local.x, local.y, true);
    return hit ? Hit{HitKind::Target, io} : Hit{};
  }
  // Children may be changed by listeners later; walk a copy.
  auto kids = cont->children();
  // Last child first, because later children are drawn on top.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    const auto& ch = *it;
    // Undoes the child's transform: with a child moved 100 to the right, local x 130 becomes 30 in
    // its space.
    Point cl = ch->transformMatrix().inverted().transformPoint(local);
    Hit h = find(ch, cl, global);
    if (h.kind == HitKind::Target) return h;
    // With the mouse disabled or a hit area set, a Content hit is dropped and the search goes on
    // to the children below.
    if (h.kind == HitKind::Content && enabled && !area) return {HitKind::Target, io};
  }
  if (!enabled) return {};
  bool own = area ? hitAreaHit(*area, global) : obj->hitTestContent(local.x, local.y, true);
  return own ? Hit{HitKind::Target, io} : Hit{};
}

std::vector<std::shared_ptr<InteractiveObject>> chainOf(
    const std::shared_ptr<InteractiveObject>& o) {
  std::vector<std::shared_ptr<InteractiveObject>> c;
  for (std::shared_ptr<InteractiveObject> p = o; p; p = p->parent()) {
    // The stage is left out, so it gets no roll events.
    if (p->is<Stage>()) break;
    c.push_back(p);
  }
  return c;
}

bool inChain(const std::vector<std::shared_ptr<InteractiveObject>>& c, const InteractiveObject* o) {
  return std::any_of(c.begin(), c.end(), [o](const auto& x) { return x.get() == o; });
}

void collectClips(const DisplayObjectContainer& c, std::vector<std::weak_ptr<MovieClip>>& out) {
  for (const auto& ch : c.children()) {
    // Raw casts: no reference counting for every object of the tree on every frame.
    if (const auto* cc = dynamic_cast<const DisplayObjectContainer*>(ch.get())) {
      // Recursing before adding the clip itself puts children ahead of their parents in the list.
      collectClips(*cc, out);
      if (dynamic_cast<const MovieClip*>(cc))
        out.push_back(std::static_pointer_cast<MovieClip>(ch));
    }
  }
}

}  // namespace

Stage::Stage() {
  setClassName("Stage");
}
Stage::~Stage() = default;

void Stage::setStageSize(double w, double h) {
  // Each dimension is checked alone, so a bad width does not block a good height.
  if (std::isfinite(w) && w > 0) stageWidth_ = w;
  if (std::isfinite(h) && h > 0) stageHeight_ = h;
}

Rectangle Stage::visibleRect() const {
  return visibleRectSet_ ? visibleRect_ : Rectangle(0, 0, stageWidth_, stageHeight_);
}

void Stage::setVisibleRect(const Rectangle& r) {
  if (r.isEmpty() || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
      !std::isfinite(r.height))
    return;
  visibleRect_ = r;
  visibleRectSet_ = true;
}

void Stage::setFrameRate(double fps) {
  // A NaN or infinite rate becomes 0; 1500 becomes 1000 and -5 becomes 0.
  frameRate_ = std::isfinite(fps) ? std::clamp(fps, 0.0, 1000.0) : 0;
}

void Stage::tick() {
  ++frameCount_;
  std::vector<std::weak_ptr<MovieClip>> clips;
  // The list is fixed before any clip advances, so a clip created by an action during this tick
  // first advances on a later one.
  collectClips(*this, clips);
  for (const auto& w : clips) {
    auto mc = w.lock();
    // An earlier clip's actions may have taken this one out of the tree.
    if (!mc || mc->stage().get() != this) continue;
    mc->advanceForTick();
  }
  EventDispatcher::broadcast(Event(Event::ENTER_FRAME));
}

void Stage::dispatchActivate() {
  dispatchEvent(Event(Event::ACTIVATE));
}
void Stage::dispatchDeactivate() {
  dispatchEvent(Event(Event::DEACTIVATE));
}
void Stage::dispatchExiting() {
  dispatchEvent(Event(Event::EXITING));
}

std::shared_ptr<InteractiveObject> Stage::hitTarget(double x, double y) {
  // shared_from_this requires the stage to be owned by a shared_ptr.
  auto self = std::static_pointer_cast<Stage>(shared_from_this());
  Point g{x, y};
  auto kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    Point cl = (*it)->transformMatrix().inverted().transformPoint(g);
    Hit h = find(*it, cl, g);
    if (h.kind == HitKind::Target) return h.target;
    // Content directly on the stage belongs to the stage and covers what lies below it, so the
    // search ends here.
    if (h.kind == HitKind::Content) break;
  }
  return self;
}

void Stage::sendMouse(const std::shared_ptr<InteractiveObject>& target, const char* type, double x,
                      double y, const std::shared_ptr<InteractiveObject>& related) {
  if (!target) return;
  std::string t = type;
  // Roll events do not bubble: updateHover sends one to each object entered or left, and bubbling
  // would repeat them on the ancestors.
  MouseEvent e(t, t != MouseEvent::ROLL_OVER && t != MouseEvent::ROLL_OUT);
  e.stageX = x;
  e.stageY = y;
  Point l = target->globalToLocal({x, y});
  e.localX = l.x;
  e.localY = l.y;
  e.buttonDown = pointerDown_;
  e.relatedObject = related;
  target->dispatchEvent(e);
}

void Stage::updateHover(double x, double y) {
  pointer_ = {x, y};
  pointerInside_ = true;
  auto now = hitTarget(x, y);
  auto old = hovered_.lock();
  if (now == old) return;
  // Stored before any event goes out, so a listener that triggers another hover update compares
  // against the new target.
  hovered_ = now;
  auto oldChain = chainOf(old);
  auto newChain = chainOf(now);
  if (old) sendMouse(old, MouseEvent::MOUSE_OUT, x, y, now);
  // Shared ancestors get no roll event: going from C to D, both inside B, rolls C out and D over
  // and leaves B alone. Outs run from the innermost object outwards, overs from the outermost
  // inwards.
  for (const auto& o : oldChain)
    if (!inChain(newChain, o.get())) sendMouse(o, MouseEvent::ROLL_OUT, x, y, now);
  for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
    if (!inChain(oldChain, it->get())) sendMouse(*it, MouseEvent::ROLL_OVER, x, y, old);
  if (now) sendMouse(now, MouseEvent::MOUSE_OVER, x, y, old);
}

void Stage::pointerDown(double x, double y) {
  updateHover(x, y);
  auto self = std::static_pointer_cast<Stage>(shared_from_this());
  // Locked again because a hover listener may have released the object; the stage then takes the
  // press.
  auto t = hovered_.lock();
  if (!t) t = self;
  // Set before sending, since sendMouse copies this flag into the event's buttonDown.
  pointerDown_ = true;
  pressed_ = t;
  sendMouse(t, MouseEvent::MOUSE_DOWN, x, y);
}

void Stage::pointerMove(double x, double y) {
  updateHover(x, y);
  auto self = std::static_pointer_cast<Stage>(shared_from_this());
  auto t = hovered_.lock();
  sendMouse(t ? t : self, MouseEvent::MOUSE_MOVE, x, y);
}

void Stage::pointerUp(double x, double y) {
  updateHover(x, y);
  auto self = std::static_pointer_cast<Stage>(shared_from_this());
  auto t = hovered_.lock();
  if (!t) t = self;
  // Remembered because the flag must already be false when MOUSE_UP is sent; a release without a
  // press gives no click.
  bool wasDown = pointerDown_;
  pointerDown_ = false;
  auto pressed = pressed_.lock();
  pressed_.reset();
  sendMouse(t, MouseEvent::MOUSE_UP, x, y);
  // A MOUSE_UP listener may have taken the object off the stage: then no click.
  if (wasDown && pressed && pressed == t && t->stage().get() == this)
    sendMouse(t, MouseEvent::CLICK, x, y);
}

void Stage::pointerLeave() {
  auto old = hovered_.lock();
  // Cleared first, so a returning pointer gets its over events again. The press state is kept:
  // coming back and releasing on the pressed object still clicks.
  hovered_.reset();
  pointerInside_ = false;
  if (old) {
    // No position comes with a leave, so the last known one is used.
    sendMouse(old, MouseEvent::MOUSE_OUT, pointer_.x, pointer_.y);
    for (const auto& o : chainOf(old)) sendMouse(o, MouseEvent::ROLL_OUT, pointer_.x, pointer_.y);
  }
  dispatchEvent(Event(Event::MOUSE_LEAVE));
}

void Stage::touch(int id, TouchPhase phase, double x, double y) {
  const char* type = TouchEvent::TOUCH_BEGIN;
  bool primary = false;
  if (phase == TouchPhase::Begin) {
    // Primary is the touch that begins while no other id is down; an id beginning again while it
    // is the only one also counts. If 5 begins, then 7, only 5 is primary, and 7 stays secondary
    // after 5 ends.
    primary = touches_.empty() || (touches_.size() == 1 && touches_.count(id));
    touches_[id] = primary;
  } else {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    primary = it->second;
    type = phase == TouchPhase::Move ? TouchEvent::TOUCH_MOVE : TouchEvent::TOUCH_END;
    // Erased only after its primary flag was read, and before dispatch, so listeners run with the
    // touch already gone.
    if (phase == TouchPhase::End) touches_.erase(it);
  }
  // Tested anew in each phase, so a Move or End goes to what is under the finger now, not to where
  // the touch began.
  auto t = hitTarget(x, y);
  TouchEvent e(type, true);
  e.touchPointID = id;
  e.stageX = x;
  e.stageY = y;
  Point l = t->globalToLocal({x, y});
  e.localX = l.x;
  e.localY = l.y;
  e.isPrimary = primary;
  t->dispatchEvent(e);
}

}  // namespace rt
