#pragma once

#include "platform/display/Sprite.h"

// The own-company full-screen ad overlay. Recognised by its type among the application
// object's children while it is shown.
class Zengamen : public rt::Sprite {
 public:
  static constexpr double PARK = -3000;
  explicit Zengamen(double backAlpha = 0.6) : backAlpha(backAlpha) { setClassName("Zengamen"); }
  const double backAlpha;
};
