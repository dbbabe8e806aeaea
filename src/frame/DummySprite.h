#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace rt {
class MovieClip;
}

// A full-stage rectangle behind a dialog: the dim backdrop, or an invisible tap-catcher. Either
// way the user takes the taps over the whole rectangle: the catcher as the user's hit area, the
// dim backdrop (which must be drawn) as the user's bottom child.
class DummySprite : public rt::Sprite {
 public:
  static constexpr double BASE_ALPHA = 0.8;
  static constexpr uint32_t DIM_COLOR = 0x2C1908;
  static constexpr uint32_t CATCHER_COLOR = 0xFFFFFF;
  // The 640 x 1120 stage with 120 to spare at the sides and 100 at top and bottom.
  static constexpr double DEF_X = -120, DEF_Y = -100, DEF_W = 880, DEF_H = 1320;

  DummySprite();

  // Dim backdrop: shown at alpha 0, faded in by the user's opening.
  void _start_usugurai(const std::shared_ptr<rt::MovieClip>& user, double x = DEF_X,
                       double y = DEF_Y, double w = DEF_W, double h = DEF_H, int layer = 0);
  // Hidden catcher: only decides the user's hits.
  void _start(const std::shared_ptr<rt::MovieClip>& user, double x = DEF_X, double y = DEF_Y,
              double w = DEF_W, double h = DEF_H, int layer = 0);
  void _alpha_plus_loop(double p);
  void _alpha_minus_loop(double p, int n);
  void _remove();

 private:
  void insertInto(const std::shared_ptr<rt::MovieClip>& user, int layer, bool asHitArea);
};
