#pragma once

#include <memory>

#include "platform/display/MouseEvent.h"

namespace rt {
class DisplayObject;
}
class MyClickManager;
class MyScroll;

// The depth meter of a scroll list: a bar on a track showing where the list stands; dragging
// on the track moves the list.
class DepthManager {
 public:
  DepthManager(MyScroll& monitor, std::shared_ptr<rt::DisplayObject> bar,
               std::shared_ptr<rt::DisplayObject> track, std::weak_ptr<MyClickManager> clicks);
  ~DepthManager();
  DepthManager(const DepthManager&) = delete;
  DepthManager& operator=(const DepthManager&) = delete;

  void synchroDepth(double f);
  void _remove();

  std::shared_ptr<rt::DisplayObject> myBar;
  std::shared_ptr<rt::DisplayObject> depthEventArea;
  // The scroll owns the meter and removes it before it goes, so this never dangles.
  MyScroll* myMonitor = nullptr;
  double MIN_Y = 0, MAX_Y = 0, DISTANCE = 0;
  double memento = 0;

 private:
  void _trackMove(rt::MouseEvent& e);

  std::weak_ptr<MyClickManager> clicks_;
};
