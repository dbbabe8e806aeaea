#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/display/MouseEvent.h"

namespace rt {
class DisplayObject;
}

// One registered object of the tap registry. It holds its object weakly, so a dropped object
// is never matched again, not even by a new object at the same address.
class MyClick {
 public:
  using Handler = std::function<void(rt::MouseEvent&)>;

  explicit MyClick(const std::shared_ptr<rt::DisplayObject>& obj);
  MyClick(const MyClick&) = delete;
  MyClick& operator=(const MyClick&) = delete;

  std::weak_ptr<rt::DisplayObject> obj;
  int down_flg = 0;
  double meido = 0;
  double defMeido = 0;
  bool clickFlg = true;
  int downEventFlg = 0;
  Handler downFunc, clickFunc, moveFunc, overFunc;
  int key = 0;
  int key_sub = 0;

  bool isFor(const rt::DisplayObject& o) const;
  // Listens on the object (once); detach drops the listeners and the handlers.
  void attach(const std::shared_ptr<MyClick>& self);
  void detach();
  void applyMeido(double lightness);

  void _down(rt::MouseEvent& e);
  void _up(rt::MouseEvent& e);
  void _move(rt::MouseEvent& e);
  void _out(rt::MouseEvent& e);
  void _over(rt::MouseEvent& e);

 private:
  std::vector<rt::ScopedListener> listeners_;
};

// The tap registry: every tap of the game goes through it. A tap is a press and a release on
// the same object with no roll-out between; a pressed object is drawn at its pressed lightness.
class MyClickManager {
 public:
  using Handler = MyClick::Handler;
  using Obj = std::shared_ptr<rt::DisplayObject>;

  explicit MyClickManager(double commonDownMeido = 0);
  MyClickManager(const MyClickManager&) = delete;
  MyClickManager& operator=(const MyClickManager&) = delete;
  ~MyClickManager();

  void addEventListener(const Obj& obj, Handler clickHandler);
  void addEventListenerDown(const Obj& obj, Handler downHandler);
  void addEventListenerDownUp(const Obj& obj, Handler downHandler, Handler clickHandler);
  void addEventListenerMove(const Obj& obj, Handler moveHandler);
  void addEventListenerOver(const Obj& obj, Handler overHandler);
  void removeEventListener(const Obj& obj);
  void removeEventListenerAll(const Obj& target);

  void setClickFlg(const Obj& obj, bool enabled);
  bool getClickFlg(const Obj& obj) const;
  void setKey(const Obj& obj, int key);
  void setKeySUB(const Obj& obj, int key);
  int getKey(const rt::Event& e) const;
  int getKeySUB(const rt::Event& e) const;
  void setDefaultMeido(const Obj& obj, double lightness);
  void setDownMeido(const Obj& obj, double lightness);

  double commonDownMeido = 0;
  // In order of registration; records whose object is gone are pruned as they are met.
  std::vector<std::shared_ptr<MyClick>> myClickArr;

  // Live records (for tests and tools).
  size_t recordCount() const;

 private:
  std::shared_ptr<MyClick> find(const rt::DisplayObject* obj) const;
  std::shared_ptr<MyClick> findOrMake(const Obj& obj);
  void prune();
};
