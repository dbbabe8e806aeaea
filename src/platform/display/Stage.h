#pragma once

// rt::Stage: the root of a display tree, made by the host (std::make_shared<Stage>()).
//   stageWidth()/stageHeight()/setStageSize(w, h)  logical size, 640 x 1120 by default
//   visibleRect()/setVisibleRect(r)  the part of stage space the host shows (the logical
//                                    stage widened to the device's aspect, or what the
//                                    application sets while it is built); defaults to
//                                    the stage size
//   frameRate()/setFrameRate(fps)  0 allowed (the host then draws nothing new); clamped to
//                                  0..1000
//   quality()/setQuality(), scaleMode()/setScaleMode()  plain values for the host
//   tick()                 one frame: timeline advance (children before parents), then
//                          ENTER_FRAME broadcast (see MovieClip.h, rule 6); no rendering
//   frameCount()           ticks so far
//   dispatchActivate(), dispatchDeactivate(), dispatchExiting()  Event::ACTIVATE,
//                          DEACTIVATE, EXITING on the stage (listener priorities honoured)
// Input, in stage coordinates:
//   pointerDown/pointerMove/pointerUp(x, y): MOUSE_DOWN/MOVE/UP on the object under the
//     point (or the stage), MOUSE_OVER/OUT and ROLL_OVER/OUT as the hovered object changes,
//     CLICK when down and up land on the same object
//   pointerLeave(): MOUSE_OUT/ROLL_OUT for what was hovered, then Event::MOUSE_LEAVE on the
//     stage
//   touch(id, phase, x, y): TouchEvent on the touched object, bubbling to the stage; Move
//     and End for an id that has not begun are ignored
//   hitTarget(x, y): the object input at (x, y) would go to (the stage if nothing else).
// Hit rules: invisible objects and objects with an invisible ancestor take no input; alpha 0
// does not matter; mouseEnabled false lets input pass through the object's own content;
// mouseChildren false makes the container the target for its descendants; a Sprite's
// hitArea decides its hits (the hit area takes none itself); masks clip hits; objects
// serving as masks take none.

#include <map>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TouchEvent.h"

namespace rt {

class Stage : public DisplayObjectContainer {
 public:
  static constexpr double kDefaultWidth = 640;
  static constexpr double kDefaultHeight = 1120;

  Stage();
  ~Stage() override;

  double stageWidth() const { return stageWidth_; }
  double stageHeight() const { return stageHeight_; }
  void setStageSize(double w, double h);
  Rectangle visibleRect() const;
  void setVisibleRect(const Rectangle& r);
  double frameRate() const { return frameRate_; }
  void setFrameRate(double fps);
  const std::string& quality() const { return quality_; }
  void setQuality(std::string q) { quality_ = std::move(q); }
  const std::string& scaleMode() const { return scaleMode_; }
  void setScaleMode(std::string m) { scaleMode_ = std::move(m); }

  void tick();
  uint64_t frameCount() const { return frameCount_; }

  void dispatchActivate();
  void dispatchDeactivate();
  void dispatchExiting();

  void pointerDown(double x, double y);
  void pointerMove(double x, double y);
  void pointerUp(double x, double y);
  void pointerLeave();
  void touch(int id, TouchPhase phase, double x, double y);
  bool pointerIsDown() const { return pointerDown_; }
  Point pointerPosition() const { return pointer_; }

  std::shared_ptr<InteractiveObject> hitTarget(double x, double y);

 private:
  void updateHover(double x, double y);
  void sendMouse(const std::shared_ptr<InteractiveObject>& target, const char* type, double x,
                 double y, const std::shared_ptr<InteractiveObject>& related = nullptr);

  double stageWidth_ = kDefaultWidth, stageHeight_ = kDefaultHeight;
  bool visibleRectSet_ = false;
  Rectangle visibleRect_;
  double frameRate_ = 24;
  std::string quality_ = "high";
  std::string scaleMode_ = "showAll";
  uint64_t frameCount_ = 0;

  std::weak_ptr<InteractiveObject> hovered_;
  std::weak_ptr<InteractiveObject> pressed_;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  Point pointer_;
  std::map<int, bool> touches_;
};

}  // namespace rt
