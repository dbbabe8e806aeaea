/*
 * Ties a bar on a track to the depth of a scroll list, in both directions. The constructor
 * measures the track and listens for moves on it; synchroDepth places the bar from the list's
 * depth, and _trackMove places it from the pointer and orders that depth from the list.
 */
#include "frame/DepthManager.h"

#include <algorithm>

#include "frame/MyClickManager.h"
#include "frame/MyScroll.h"
#include "platform/display/DisplayObjectContainer.h"

DepthManager::DepthManager(MyScroll& monitor, std::shared_ptr<rt::DisplayObject> bar,
                           std::shared_ptr<rt::DisplayObject> track,
                           std::weak_ptr<MyClickManager> clicks)
    : myBar(std::move(bar)),
      depthEventArea(std::move(track)),
      myMonitor(&monitor),
      clicks_(std::move(clicks)) {
  if (!myBar || !depthEventArea) return;
  // The bar lies over the track; presses must reach the track beneath it.
  if (auto io = myBar->as<rt::InteractiveObject>()) io->setMouseEnabled(false);
  if (auto c = myBar->as<rt::DisplayObjectContainer>()) c->setMouseChildren(false);
  auto space = depthEventArea->parent();
  rt::Rectangle b =
      space ? depthEventArea->getBounds(*space)
            : depthEventArea->transformMatrix().transformRect(depthEventArea->getBounds());
  // The limits are for the bar's middle: a track from 100 to 500 with a bar 40 high gives 120, 480
  // and a distance of 360.
  const double half = myBar->height() / 2;
  MIN_Y = b.top() + half;
  MAX_Y = b.bottom() - half;
  if (MAX_Y < MIN_Y) MAX_Y = MIN_Y;  // a track shorter than its bar keeps the bar still
  DISTANCE = MAX_Y - MIN_Y;
  if (auto cm = clicks_.lock())
    cm->addEventListenerMove(depthEventArea, [this](rt::MouseEvent& e) { _trackMove(e); });
}

DepthManager::~DepthManager() {
  _remove();
}

void DepthManager::synchroDepth(double f) {
  if (f == memento || !myBar) return;
  memento = f;
  // Depth 0 is the bottom and 1 the top: between 120 and 480, a depth of 0.25 gives 480 - 90 =
  // 390.
  myBar->setY(std::clamp(MAX_Y - DISTANCE * f, MIN_Y, MAX_Y));
}

void DepthManager::_trackMove(rt::MouseEvent& e) {
  if (!myBar || !depthEventArea || !myMonitor) return;
  rt::Point p{e.stageX, e.stageY};
  if (auto space = depthEventArea->parent()) p = space->globalToLocal(p);
  const double y = std::clamp(p.y, MIN_Y, MAX_Y);
  myBar->setY(y);
  myMonitor->OrderDepth(DISTANCE > 0 ? (MAX_Y - y) / DISTANCE : 1.0);
}

void DepthManager::_remove() {
  // The listener captures this object, so it must go before the track is released; a repeated call
  // finds no track and skips this.
  if (depthEventArea)
    if (auto cm = clicks_.lock()) cm->removeEventListener(depthEventArea);
  myBar.reset();
  depthEventArea.reset();
  myMonitor = nullptr;
}
