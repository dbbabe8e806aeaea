/*
 * Turns mouse events on display objects into click, down, move and over handlers, and changes an
 * object's lightness while it is pressed. The manager keeps one MyClick record per object, made on
 * first use, and each record listens to its object and tracks the press in down_flg. A click is an
 * up that follows a down on the same object with no roll-out between. Records hold their objects
 * weakly, and those of dead objects are pruned in the course of other calls.
 */
#include "frame/MyClickManager.h"

#include <algorithm>

#include "frame/MyUtil.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

MyClick::MyClick(const std::shared_ptr<rt::DisplayObject>& o) : obj(o) {}

// Locking first means that the record of a dead object cannot match a new object at the same
// address.
bool MyClick::isFor(const rt::DisplayObject& o) const {
  auto p = obj.lock();
  return p && p.get() == &o;
}

// Hooks up the listeners once; later registrations find them in place and change only the handler
// fields. The lambdas hold the record weakly, so its own listeners do not keep it alive, and lock
// it while a handler runs.
void MyClick::attach(const std::shared_ptr<MyClick>& self) {
  auto o = obj.lock();
  if (!o || !listeners_.empty()) return;
  std::weak_ptr<MyClick> w = self;
  auto on = [w](void (MyClick::*fn)(rt::MouseEvent&)) {
    return [w, fn](rt::Event& e) {
      auto* m = rt::event_cast<rt::MouseEvent>(e);
      if (auto r = w.lock(); r && m) ((*r).*fn)(*m);
    };
  };
  listeners_.emplace_back(o->addEventListener(rt::MouseEvent::MOUSE_DOWN, on(&MyClick::_down)));
  listeners_.emplace_back(o->addEventListener(rt::MouseEvent::MOUSE_UP, on(&MyClick::_up)));
  listeners_.emplace_back(o->addEventListener(rt::MouseEvent::MOUSE_MOVE, on(&MyClick::_move)));
  listeners_.emplace_back(o->addEventListener(rt::MouseEvent::ROLL_OUT, on(&MyClick::_out)));
  listeners_.emplace_back(o->addEventListener(rt::MouseEvent::ROLL_OVER, on(&MyClick::_over)));
}

// Key, clickFlg and lightness values are kept, so a record that stays in the manager's list still
// has them when it is attached again.
void MyClick::detach() {
  listeners_.clear();
  downFunc = clickFunc = moveFunc = overFunc = nullptr;
  downEventFlg = 0;
  down_flg = 0;
}

void MyClick::applyMeido(double lightness) {
  auto o = obj.lock();
  // A fully transparent object keeps its colours: the transform would show nothing anyway and
  // some art fades such objects in later.
  if (!o || o->alpha() == 0) return;
  MyUtil::meidoChange(*o, lightness);
}

void MyClick::_down(rt::MouseEvent& e) {
  if (!clickFlg) return;
  down_flg = 1;
  applyMeido(meido);
  if (downEventFlg == 1 && downFunc) {
    Handler h = downFunc;  // the handler may replace or drop this record
    h(e);
  }
}

void MyClick::_up(rt::MouseEvent& e) {
  // An up without a press counts for nothing, for instance when the down fell on another object or
  // came while clickFlg was off.
  if (down_flg != 1) return;
  // The press ends and the lightness goes back before clickFlg is tested, so an object disabled in
  // mid-press does not keep its pressed look.
  down_flg = 0;
  applyMeido(defMeido);
  if (clickFunc && clickFlg) {
    Handler h = clickFunc;
    h(e);
  }
}

void MyClick::_move(rt::MouseEvent& e) {
  if (down_flg == 1 && moveFunc) {
    Handler h = moveFunc;
    h(e);
  }
}

// Leaving the object cancels the press: coming back and releasing there is no click.
void MyClick::_out(rt::MouseEvent&) {
  if (down_flg != 1) return;
  down_flg = 0;
  applyMeido(defMeido);
}

void MyClick::_over(rt::MouseEvent& e) {
  if (overFunc) {
    Handler h = overFunc;
    h(e);
  }
}

MyClickManager::MyClickManager(double common) : commonDownMeido(common) {}

MyClickManager::~MyClickManager() {
  for (auto& r : myClickArr) r->detach();
}

void MyClickManager::prune() {
  std::erase_if(myClickArr, [](const std::shared_ptr<MyClick>& r) { return r->obj.expired(); });
}

// A null object gives null, which setClickFlg(), getKey() and others rely on, as they pass their
// argument on unchecked.
std::shared_ptr<MyClick> MyClickManager::find(const rt::DisplayObject* obj) const {
  if (!obj) return nullptr;
  for (const auto& r : myClickArr)
    if (r->isFor(*obj)) return r;
  return nullptr;
}

std::shared_ptr<MyClick> MyClickManager::findOrMake(const Obj& obj) {
  prune();
  if (auto r = find(obj.get())) return r;
  auto r = std::make_shared<MyClick>(obj);
  myClickArr.push_back(r);
  return r;
}

// A click handler drops an earlier down handler, and addEventListenerDown() does the reverse;
// addEventListenerDownUp() sets both. Move and over handlers stay in all three cases.
void MyClickManager::addEventListener(const Obj& obj, Handler clickHandler) {
  if (!obj) return;
  auto r = findOrMake(obj);
  // Needed for a record that already existed too: one made by setKey() has no listeners yet.
  r->attach(r);
  r->clickFunc = std::move(clickHandler);
  r->downFunc = nullptr;
  r->downEventFlg = 0;
  r->meido = commonDownMeido;
}

void MyClickManager::addEventListenerDown(const Obj& obj, Handler downHandler) {
  if (!obj) return;
  auto r = findOrMake(obj);
  r->attach(r);
  r->downFunc = std::move(downHandler);
  r->downEventFlg = r->downFunc ? 1 : 0;
  r->clickFunc = nullptr;
  r->meido = commonDownMeido;
}

void MyClickManager::addEventListenerDownUp(const Obj& obj, Handler downHandler,
                                            Handler clickHandler) {
  if (!obj) return;
  auto r = findOrMake(obj);
  r->attach(r);
  r->downFunc = std::move(downHandler);
  r->downEventFlg = r->downFunc ? 1 : 0;
  r->clickFunc = std::move(clickHandler);
  r->meido = commonDownMeido;
}

void MyClickManager::addEventListenerMove(const Obj& obj, Handler moveHandler) {
  if (!obj) return;
  auto r = findOrMake(obj);
  r->attach(r);
  r->moveFunc = std::move(moveHandler);
}

void MyClickManager::addEventListenerOver(const Obj& obj, Handler overHandler) {
  if (!obj) return;
  auto r = findOrMake(obj);
  r->attach(r);
  r->overFunc = std::move(overHandler);
}

void MyClickManager::removeEventListener(const Obj& obj) {
  if (!obj) return;
  auto r = find(obj.get());
  if (!r) return;
  r->detach();
  // Key, clickFlg and lightness go with the record, so registering the object again starts from
  // the defaults.
  std::erase(myClickArr, r);
  prune();
}

void MyClickManager::removeEventListenerAll(const Obj& target) {
  prune();
  if (!target) return;
  // The target's own record is only detached and stays listed with its key; the records of objects
  // inside it are removed.
  if (auto own = find(target.get())) own->detach();
  auto cont = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(target);
  if (!cont) return;
  // Collected first, because erasing from myClickArr while looping over it would invalidate the
  // loop's iterators.
  std::vector<std::shared_ptr<MyClick>> dropped;
  for (const auto& r : myClickArr) {
    auto o = r->obj.lock();
    if (o && o != target && cont->contains(*o)) dropped.push_back(r);
  }
  for (const auto& r : dropped) {
    r->detach();
    std::erase(myClickArr, r);
  }
}

void MyClickManager::setClickFlg(const Obj& obj, bool enabled) {
  if (auto r = find(obj.get())) r->clickFlg = enabled;
}

// An object without a record also gives false.
bool MyClickManager::getClickFlg(const Obj& obj) const {
  auto r = find(obj.get());
  return r && r->clickFlg;
}

void MyClickManager::setKey(const Obj& obj, int key) {
  if (!obj) return;
  findOrMake(obj)->key = key;
}

void MyClickManager::setKeySUB(const Obj& obj, int key) {
  if (!obj) return;
  findOrMake(obj)->key_sub = key;
}

// 0 stands for no record as well as for a key never set, so a key meant to be recognised should
// not be 0. A target that is not a display object becomes null in the cast and also gives 0.
int MyClickManager::getKey(const rt::Event& e) const {
  auto r = find(dynamic_cast<const rt::DisplayObject*>(e.target));
  return r ? r->key : 0;
}

int MyClickManager::getKeySUB(const rt::Event& e) const {
  auto r = find(dynamic_cast<const rt::DisplayObject*>(e.target));
  return r ? r->key_sub : 0;
}

void MyClickManager::setDefaultMeido(const Obj& obj, double lightness) {
  auto r = find(obj.get());
  if (!r) return;
  r->defMeido = lightness;
  r->applyMeido(lightness);
}

// Has to follow the registration, since setting a click or down handler puts meido back to
// commonDownMeido. The value shows from the next press, while setDefaultMeido() applies its own at
// once.
void MyClickManager::setDownMeido(const Obj& obj, double lightness) {
  if (auto r = find(obj.get())) r->meido = lightness;
}

// Dead objects may still have records in the list until the next prune(), so they are left out of
// the count.
size_t MyClickManager::recordCount() const {
  return std::count_if(myClickArr.begin(), myClickArr.end(),
                       [](const std::shared_ptr<MyClick>& r) { return !r->obj.expired(); });
}
