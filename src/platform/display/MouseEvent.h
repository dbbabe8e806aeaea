#pragma once

// rt::MouseEvent: pointer events. MOUSE_DOWN, MOUSE_UP, MOUSE_MOVE, CLICK, MOUSE_OVER and
// MOUSE_OUT bubble; ROLL_OVER and ROLL_OUT do not (each object entered or left gets its own).
//   stageX/stageY (stage coordinates), localX/localY (in the target's space),
//   buttonDown, relatedObject (for over/out/roll: the object left or entered; may be null)

#include <memory>

#include "platform/display/Event.h"

namespace rt {

class InteractiveObject;

class MouseEvent : public Event {
 public:
  static constexpr const char* MOUSE_DOWN = "mouseDown";
  static constexpr const char* MOUSE_UP = "mouseUp";
  static constexpr const char* MOUSE_MOVE = "mouseMove";
  static constexpr const char* MOUSE_OVER = "mouseOver";
  static constexpr const char* MOUSE_OUT = "mouseOut";
  static constexpr const char* ROLL_OVER = "rollOver";
  static constexpr const char* ROLL_OUT = "rollOut";
  static constexpr const char* CLICK = "click";

  explicit MouseEvent(std::string type, bool bubbles = true) : Event(std::move(type), bubbles) {}

  double stageX = 0, stageY = 0;
  double localX = 0, localY = 0;
  bool buttonDown = false;
  std::shared_ptr<InteractiveObject> relatedObject;
};

}  // namespace rt
