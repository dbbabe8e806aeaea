#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"

namespace rt {
class Stage;
}

// Translation routines of the touch tracker.
class MatrixHelper {
 public:
  using Pts = std::array<std::optional<rt::Point>, 4>;
  // The translation that takes `from` to `to`.
  static rt::Matrix slideMatrix(const rt::Point& from, const rt::Point& to);
  // With one finger, its translation from its point at the last resynchronisation (pts[0]) to
  // its point now (pts[2]); nothing while two fingers are down.
  static std::optional<rt::Matrix> deltaMatrixArray(const Pts& pts);
};

// A container that follows the fingers on the stage: one finger drags it, two pinch it about
// the point between the fingers' down points. Touches are taken on the whole stage.
class MultiDraggable : public rt::Sprite {
 public:
  // Pinch steps of 2 px or less are dropped.
  static constexpr double PINCH_DEAD_PX = 2;

  explicit MultiDraggable(std::shared_ptr<rt::Stage> stage);
  ~MultiDraggable() override;

  rt::Point center() const { return _center; }

  rt::Matrix _downMatrix;
  double scaleHenka = 0;
  bool _rorateEnabled = false;
  double SCALE_MIN = 0.8, SCALE_MAX = 2;
  double SCALE_MIN_OVER = 0.6, SCALE_MAX_OVER = 2.5;
  double SCALE_SPEED = 1;
  int lastDistUpdateFlg = 0;
  double last_dist = 0;
  double new_dist = 0;
  std::vector<int> _downQueue;
  std::map<int, rt::Point> _touches;
  MatrixHelper::Pts pts;
  rt::Point _center;

 protected:
  // Whether touches act on the view now.
  virtual bool acceptsTouches() const { return true; }
  // Runs after every touch-move that reached the view.
  virtual void afterMove() {}
  // Forgets the fingers and stops following them.
  void dropFingers();
  void detachStage();

 private:
  void onBegin(rt::TouchEvent& e);
  void onMove(rt::TouchEvent& e);
  void onEnd(rt::TouchEvent& e);
  void resync();
  void pan();
  void pinch();
  rt::Point toParent(const rt::Point& stagePoint) const;

  std::weak_ptr<rt::Stage> stage_;
  rt::ScopedListener beginListener_, moveListener_, endListener_;
};
