/*
 * Turns pointer events and a per-frame step into vertical movement of one container. The handlers
 * record the press, move the container directly while it is dragged and leave the last step behind
 * as a speed; play_loop spends that speed once the pointer is up and pulls the container back
 * between MIN_Y and MAX_Y. These limits come from checkMySize, which the constructor runs, and
 * fraction, OrderDepth and the spring rest on them. play_loop does nothing until _start, and
 * _remove ends the object's use.
 */
#include "frame/MyScroll.h"

#include <cmath>
#include <limits>

#include "frame/DepthManager.h"
#include "frame/DummySprite.h"
#include "frame/IFScene.h"
#include "frame/MyClickManager.h"
#include "frame/PopUpBase.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace {

rt::Rectangle boundsInParent(const rt::DisplayObject& o) {
  if (auto p = o.parent()) return o.getBounds(*p);
  return o.transformMatrix().transformRect(o.getBounds());
}

}  // namespace

std::weak_ptr<MyClickManager> MyScroll::defaultClickManager() {
  return PopUpBase::context().clickManager;
}

// TargetMementoY starts as NaN, which equals nothing, so the first _visibleCheck cannot mistake
// the starting position for one already handled.
MyScroll::MyScroll(std::shared_ptr<rt::MovieClip> container,
                   std::weak_ptr<MyClickManager> clickManager)
    : TargetContainer(std::move(container)),
      TargetMementoY(std::numeric_limits<double>::quiet_NaN()),
      clickManager_(std::move(clickManager)) {
  if (!TargetContainer) return;
  // The enclosing screen; a list shown outside any screen ends its drags on its top ancestor.
  std::shared_ptr<rt::DisplayObject> sc;
  for (auto p = TargetContainer->parent(); p && !sc; p = p->parent())
    if (p->is<IFScene>()) sc = p;
  if (!sc) sc = TargetContainer->root();
  // A parentless container is its own root and gets its release listeners below, so it is not
  // taken as the scene too.
  if (sc.get() == TargetContainer.get() || (sc && sc->is<rt::Stage>())) sc.reset();
  scene = sc;
  if (sc) {
    listeners_.emplace_back(
        sc->addEventListener(rt::MouseEvent::MOUSE_UP, [this](rt::Event& e) { _noTouch(e); }));
    listeners_.emplace_back(
        sc->addEventListener(rt::MouseEvent::ROLL_OUT, [this](rt::Event& e) { _noTouch(e); }));
  }
  auto& c = *TargetContainer;
  listeners_.emplace_back(c.addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event& e) {
    if (auto* m = rt::event_cast<rt::MouseEvent>(e)) _tapDown(*m);
  }));
  listeners_.emplace_back(c.addEventListener(rt::MouseEvent::MOUSE_MOVE, [this](rt::Event& e) {
    if (auto* m = rt::event_cast<rt::MouseEvent>(e)) _move(*m);
  }));
  listeners_.emplace_back(
      c.addEventListener(rt::MouseEvent::MOUSE_UP, [this](rt::Event& e) { _noTouch(e); }));
  listeners_.emplace_back(
      c.addEventListener(rt::MouseEvent::ROLL_OUT, [this](rt::Event& e) { _noTouch(e); }));
  listenStage();
  checkMySize();
}

MyScroll::~MyScroll() {
  _remove();
}

void MyScroll::listenStage() {
  if (!TargetContainer) return;
  if (auto st = TargetContainer->stage()) {
    addedListener_.reset();
    stageListener_ =
        st->addEventListener(rt::Event::MOUSE_LEAVE, [this](rt::Event& e) { _mouseLeave(e); });
    return;
  }
  // Built off the stage: start listening for the pointer leaving it once the list is shown.
  addedListener_ =
      TargetContainer->addEventListener(rt::Event::ADDED_TO_STAGE, [this](rt::Event& e) {
        if (e.target == TargetContainer.get()) listenStage();
      });
}

// With a mask, the container's current y cancels out of the limits, so they can be measured at any
// scroll position. Example: mask 100 to 500, content from 0 to 1000 below the origin: MIN_Y = 500
// - 1000 = -500, MAX_Y = 100, DISTANCE = 600.
void MyScroll::checkMySize() {
  auto& c = TargetContainer;
  if (!c) return;
  // The old hit area goes first, so that it cannot count towards the bounds the new one is sized
  // from.
  if (tgHitArea) {
    tgHitArea->_remove();
    tgHitArea.reset();
  }
  rt::Rectangle own = c->getBounds(*c);
  tgHitArea = std::make_shared<DummySprite>();
  tgHitArea->_start(c, own.x, own.y, own.width, own.height, 0);

  const double y0 = c->y();
  rt::Rectangle b = boundsInParent(*c);
  // The content's top and bottom as offsets from the container's origin.
  const double top = b.top() - y0;
  const double bottom = b.bottom() - y0;
  if (auto m = c->mask()) {
    rt::Rectangle mb = boundsInParent(*m);
    hasViewArea = true;
    VIEW_AREA_MIN_Y = mb.top();
    VIEW_AREA_MAX_Y = mb.bottom();
    // The content's bottom on the mask's bottom, its top on the mask's top; taken with their
    // signs, so content laid out below its origin ends on the mask as well.
    MIN_Y = VIEW_AREA_MAX_Y - bottom;
    MAX_Y = VIEW_AREA_MIN_Y - top;
  } else {
    hasViewArea = false;
    // Without a mask the range is laid around the present y, so measuring again after a scroll
    // moves it.
    MIN_Y = y0 - std::abs(bottom);
    MAX_Y = y0 + std::abs(top);
  }
  // Content shorter than the mask gives crossed limits; both collapse to the current y, and
  // fraction then reports 1.
  if (MAX_Y < MIN_Y) MIN_Y = MAX_Y = y0;
  DISTANCE = MAX_Y - MIN_Y;
}

void MyScroll::toUseDepthMeter(const std::shared_ptr<rt::DisplayObject>& bar,
                               const std::shared_ptr<rt::DisplayObject>& track) {
  if (depthManager) depthManager->_remove();
  depthManager = std::make_unique<DepthManager>(*this, bar, track, clickManager_);
}

double MyScroll::fraction() const {
  if (!TargetContainer || !(DISTANCE > 0)) return 1.0;
  return (TargetContainer->y() - MIN_Y) / DISTANCE;
}

// Inverse of fraction: with limits -500 and 100, f = 0.5 gives y = -200. f is not clamped here.
void MyScroll::OrderDepth(double f) {
  if (TargetContainer) TargetContainer->setY(MIN_Y + DISTANCE * f);
}

void MyScroll::_tapDown(rt::MouseEvent& e) {
  if (mouseDownFlg == 1) return;
  // Clearing the speed and the spring state makes a press halt a running glide.
  loopMovementY = 0;
  movementY = 0;
  zeroFlg = 0;
  click_Y = def_click_Y = e.stageY;
  mouseDownFlg = 1;
}

void MyScroll::_move(rt::MouseEvent& e) {
  if (!TargetContainer) return;
  if (mouseDownFlg == 1) {
    // The cast drops the fraction, so 10.9 px still counts as 10 and dragging starts at 11.
    if (std::abs(static_cast<int>(e.stageY - click_Y)) <= DRAG_THRESHOLD) return;
    mouseDownFlg = 3;
  }
  if (mouseDownFlg != 3) return;
  // def_click_Y still holds the press point on the first drag step, so the list catches up the
  // whole threshold travel at once. loopMovementY has the sign of the container's motion,
  // movementY the opposite.
  const double step = def_click_Y - e.stageY;
  TargetContainer->setY(TargetContainer->y() - step);
  def_click_Y = e.stageY;
  movementY = step;
  loopMovementY = -step;
}

// Only the state changes; loopMovementY survives and becomes the glide.
void MyScroll::_noTouch(rt::Event&) {
  mouseDownFlg = 0;
}

void MyScroll::_mouseLeave(rt::Event&) {
  mouseDownFlg = 0;
}

void MyScroll::play_loop() {
  if (!startFlg || !TargetContainer) return;
  auto& c = *TargetContainer;
  if (mouseDownFlg == 0 && zeroFlg == 0) {
    if (c.y() < MIN_Y) {
      // Replaces any glide speed, so a list flung past its end turns back on the next frame.
      loopMovementY = (MIN_Y - c.y()) / SPRING_DIV;
      zeroFlg = 1;
    } else if (c.y() > MAX_Y) {
      loopMovementY = (MAX_Y - c.y()) / SPRING_DIV;
      zeroFlg = 2;
    }
  }
  if (loopMovementY != 0 && mouseDownFlg == 0) {
    loopMovementY *= FRICTION;
    // After a last drag step under 1 px the spring is re-armed each frame, its speed taken from
    // the distance left: 80 px out moves 80 / 8 * 0.92 = 9.2 px. Otherwise the speed is set once
    // and only decays.
    if (static_cast<int>(movementY) == 0) {
      movementY = 0;
      zeroFlg = 0;
    }
    if (loopMovementY > -STOP_SPEED && loopMovementY < STOP_SPEED) {
      loopMovementY = 0;
      zeroFlg = 0;
    }
    c.setY(c.y() + loopMovementY);
    // A spring speed set once would carry about 1.4 times the distance, so crossing the limit has
    // to pin the list there.
    if (zeroFlg == 2 && c.y() <= MAX_Y) {
      c.setY(MAX_Y);
      loopMovementY = 0;
      zeroFlg = 0;
    } else if (zeroFlg == 1 && c.y() >= MIN_Y) {
      c.setY(MIN_Y);
      loopMovementY = 0;
      zeroFlg = 0;
    }
  }
  _visibleCheck();
  if (depthManager) depthManager->synchroDepth(fraction());
}

void MyScroll::_visibleCheck() {
  if (!TargetContainer || !hasViewArea || !TargetContainer->mask()) return;
  auto& c = *TargetContainer;
  if (c.y() == TargetMementoY) return;
  TargetMementoY = c.y();
  // The cached items are rebuilt only when the child count differs, the hit area not counted.
  if (static_cast<int>(containsObject.size()) != c.numChildren() - (tgHitArea ? 1 : 0)) {
    containsObject.clear();
    for (const auto& ch : c.children())
      if (ch != tgHitArea) containsObject.push_back(ch);
  }
  for (const auto& w : containsObject) {
    auto ch = w.lock();
    if (!ch || !ch->is<rt::MovieClip>()) continue;
    // Item and mask positions are compared in the coordinates of the container's parent. The
    // bottom test allows one item height of margin: with a view of 100 to 500 and h = 80, items
    // hide below yy = 20 and above yy = 580.
    const double yy = ch->y() + c.y();
    const double h = ch->height();
    if (yy + h < VIEW_AREA_MIN_Y)
      ch->setVisible(false);
    else if (yy - h > VIEW_AREA_MAX_Y)
      ch->setVisible(false);
    else
      ch->setVisible(true);
  }
}

// Also run by the destructor, so a second call must find nothing left to do. Dropping the
// listeners matters because their callbacks hold a raw this.
void MyScroll::_remove() {
  if (tgHitArea) {
    tgHitArea->_remove();
    tgHitArea.reset();
  }
  mouseDownFlg = 0;
  loopMovementY = movementY = 0;
  MIN_Y = MAX_Y = DISTANCE = 0;
  TargetMementoY = 0;
  startFlg = false;
  if (depthManager) {
    depthManager->_remove();
    depthManager.reset();
  }
  containsObject.clear();
  listeners_.clear();
  stageListener_.reset();
  addedListener_.reset();
  TargetContainer.reset();
  scene.reset();
}
