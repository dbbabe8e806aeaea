#pragma once

#include <memory>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/display/MouseEvent.h"

namespace rt {
class DisplayObject;
class MovieClip;
}  // namespace rt
class DepthManager;
class DummySprite;
class MyClickManager;

// Makes a masked container of items scroll vertically by dragging: the list follows the finger
// once it has moved more than 10 px, glides on after release, springs back when pulled past an
// end, hides the items outside the mask and keeps an optional depth meter in step.
// Content changes are handled by tearing the scroll down (_remove) and building a new one.
class MyScroll {
 public:
  static constexpr int DRAG_THRESHOLD = 10;  // px of vertical travel before a press drags
  static constexpr double FRICTION = 0.92;
  static constexpr double STOP_SPEED = 0.2;  // px per frame
  static constexpr double SPRING_DIV = 8;

  // `clickManager` serves the depth meter's track.
  explicit MyScroll(std::shared_ptr<rt::MovieClip> container,
                    std::weak_ptr<MyClickManager> clickManager = defaultClickManager());
  ~MyScroll();
  MyScroll(const MyScroll&) = delete;
  MyScroll& operator=(const MyScroll&) = delete;

  void checkMySize();
  void toUseDepthMeter(const std::shared_ptr<rt::DisplayObject>& bar,
                       const std::shared_ptr<rt::DisplayObject>& track);
  void _start() { startFlg = true; }
  void play_loop();
  void OrderDepth(double f);
  void _remove();

  // The list's position for the meter: 1 with the content's top on the mask's top, 0 with its
  // bottom on the mask's bottom. A list that cannot scroll stands at its top (1).
  double fraction() const;

  void _tapDown(rt::MouseEvent& e);
  void _move(rt::MouseEvent& e);
  void _noTouch(rt::Event& e);
  void _mouseLeave(rt::Event& e);
  void _visibleCheck();

  std::shared_ptr<rt::MovieClip> TargetContainer;
  std::shared_ptr<DummySprite> tgHitArea;
  bool startFlg = false;
  double MIN_Y = 0, MAX_Y = 0, DISTANCE = 0;
  bool hasViewArea = false;
  double VIEW_AREA_MIN_Y = 0, VIEW_AREA_MAX_Y = 0;
  double click_Y = 0, def_click_Y = 0;
  int mouseDownFlg = 0;  // 0 released, 1 pressed, 3 dragging
  double movementY = 0;
  double loopMovementY = 0;
  int zeroFlg = 0;  // 0 none, 1 springing down to MIN_Y, 2 springing up to MAX_Y
  double TargetMementoY;
  std::vector<std::weak_ptr<rt::DisplayObject>> containsObject;
  std::weak_ptr<rt::DisplayObject> scene;
  std::unique_ptr<DepthManager> depthManager;

 private:
  static std::weak_ptr<MyClickManager> defaultClickManager();
  void listenStage();

  std::weak_ptr<MyClickManager> clickManager_;
  std::vector<rt::ScopedListener> listeners_;
  rt::ScopedListener stageListener_, addedListener_;
};
