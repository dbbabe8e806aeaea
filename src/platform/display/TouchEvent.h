#pragma once

// rt::TouchEvent: TOUCH_BEGIN, TOUCH_MOVE, TOUCH_END; they bubble from the touched object
// to the stage. touchPointID, stageX/stageY, localX/localY (target space), isPrimary.

#include "platform/display/Event.h"

namespace rt {

enum class TouchPhase { Begin, Move, End };

class TouchEvent : public Event {
 public:
  static constexpr const char* TOUCH_BEGIN = "touchBegin";
  static constexpr const char* TOUCH_MOVE = "touchMove";
  static constexpr const char* TOUCH_END = "touchEnd";

  explicit TouchEvent(std::string type, bool bubbles = true) : Event(std::move(type), bubbles) {}

  int touchPointID = 0;
  double stageX = 0, stageY = 0;
  double localX = 0, localY = 0;
  bool isPrimary = false;
};

}  // namespace rt
