#pragma once

#include <string>

namespace rt {

class EventDispatcher;

// Base of every event. Handlers receive it by reference; `target` and
// `currentTarget` are valid only while the dispatch runs (the dispatcher keeps
// the objects on the path alive for that long).
class Event {
 public:
  // Frame and lifecycle.
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* EXITING = "exiting";
  static constexpr const char* ADDED = "added";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  // Loading and I/O.
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* SOUND_COMPLETE = "soundComplete";
  static constexpr const char* CANCEL = "cancel";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* MOUSE_LEAVE = "mouseLeave";

  explicit Event(std::string type, bool bubbles = false)
      : type(std::move(type)), bubbles(bubbles) {}
  virtual ~Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

  std::string type;
  bool bubbles = false;
  EventDispatcher* target = nullptr;
  EventDispatcher* currentTarget = nullptr;

  void stopPropagation() { propagationStopped_ = true; }
  void stopImmediatePropagation() {
    propagationStopped_ = true;
    immediateStopped_ = true;
  }
  bool propagationStopped() const { return propagationStopped_; }
  bool immediatePropagationStopped() const { return immediateStopped_; }
  void preventDefault() { defaultPrevented_ = true; }
  bool isDefaultPrevented() const { return defaultPrevented_; }

  // Lets a dispatcher reuse one event object for several dispatches.
  void resetPropagation() {
    propagationStopped_ = false;
    immediateStopped_ = false;
  }

 private:
  bool propagationStopped_ = false;
  bool immediateStopped_ = false;
  bool defaultPrevented_ = false;
};

// Typed access to a derived event inside a handler: `if (auto* m = ev.as<MouseEvent>())`.
template <class T>
T* event_cast(Event& e) {
  return dynamic_cast<T*>(&e);
}

}  // namespace rt
