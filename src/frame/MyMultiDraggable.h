#pragma once

#include <memory>

#include "frame/MultiDraggable.h"
#include "platform/display/Rectangle.h"

// The pan-and-pinch view of the screens: the touch tracker with an on/off switch, a window
// the content must stay in, and flags telling the screen whether a pan or a pinch moved.
class MyMultiDraggable : public MultiDraggable {
 public:
  // Touches are taken on `stage` (the application's).
  explicit MyMultiDraggable(std::shared_ptr<rt::Stage> stage);

  // Puts this view into the target's parent at the target's depth and the target into it.
  // `rect` is the content's rectangle in the target's coordinates.
  void _initialize(const std::shared_ptr<rt::DisplayObject>& target, const rt::Rectangle& rect);
  void _start();
  void _stop();
  void _remove();
  bool isZoom() const { return _is_zoom; }
  bool isMove() const { return _is_move; }
  void flgReset();
  bool rotateEnabled() const { return _rorateEnabled; }
  void setRotateEnabled(bool v) { _rorateEnabled = v; }
  // Shifts the view so the content keeps to the window.
  void clamp();

  int startFlg = 0;
  double MIN_X = -100, MAX_X = 740, MIN_Y = -100, MAX_Y = 1220;
  bool isFix = false;
  rt::Rectangle OBJECT_RECT;

 protected:
  bool acceptsTouches() const override { return startFlg == 1; }
  void afterMove() override;

 private:
  bool _is_zoom = false;
  bool _is_move = false;
};
