#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Event.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"

// The screen contract. A screen is the root of its own display tree; the screen switcher builds
// it under the curtain, adds it to the application object and calls these in the order the
// switcher's changes need (see SceneController).
class IFScene : public rt::MovieClip {
 public:
  using rt::MovieClip::MovieClip;
  ~IFScene() override = default;

  // Becomes live once the switcher's gate has passed: hooks play_loop, registers taps.
  virtual void _start() = 0;
  // The frame step, hooked and unhooked by the screen itself.
  virtual void play_loop(rt::Event& e) = 0;
  // The screen is being left: unhook frame step, taps and ads; save.
  virtual void _remove() = 0;
  // Under the curtain, just before the switcher drops the screen.
  virtual void _delete() = 0;
  // A screen was pushed over this one; it waits off the display.
  virtual void _taiki() = 0;
  // Current again after a return; called in place of _start.
  virtual void _fukki() = 0;
  // The app is being suspended while this screen has started.
  virtual void _chudan() = 0;
  // The app resumed within the away limit on this screen.
  virtual void _active() = 0;

 protected:
  // Hooks play_loop to ENTER_FRAME (once; hooking again keeps one listener).
  void hookFrame() {
    if (frameHook_.handle().active()) return;
    frameHook_ = addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event& e) { play_loop(e); });
  }
  void unhookFrame() { frameHook_.reset(); }
  bool frameHooked() { return frameHook_.handle().active(); }

 private:
  rt::ScopedListener frameHook_;
};

// A kind of screen: its printed name and how to build one. Kinds compare by name.
struct SceneKind {
  std::string name;
  std::function<std::shared_ptr<IFScene>()> make;

  template <class T>
  static SceneKind of() {
    return {T::SCENE_NAME, [] { return std::static_pointer_cast<IFScene>(std::make_shared<T>()); }};
  }
  bool operator==(const SceneKind& o) const { return name == o.name; }
  bool empty() const { return name.empty(); }
};
