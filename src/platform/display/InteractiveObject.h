#pragma once

// rt::InteractiveObject: a display object that can be the target of pointer and touch input.
//   mouseEnabled()/setMouseEnabled(): when false the object's own content takes no input
//   (input passes through to what lies below); its children are not affected.

#include "platform/display/DisplayObject.h"

namespace rt {

class InteractiveObject : public DisplayObject {
 public:
  InteractiveObject() { setClassName("InteractiveObject"); }
  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }

 private:
  bool mouseEnabled_ = true;
};

}  // namespace rt
