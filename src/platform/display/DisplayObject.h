#pragma once

// rt::DisplayObject: the base of everything on the display list. Always held by
// std::shared_ptr (create with std::make_shared); the parent owns its children, every
// back reference (parent, stage) is weak.
//   name()/setName()            instance name (used by getChildByName and path lookups)
//   className()/setClassName()  symbol or class name ("Sprite", "MovieClip", a symbol name)
//   x, y, scaleX, scaleY, rotation (degrees, kept in -180..180), alpha, visible: get/set
//   width()/height()            size of the bounds in the parent's space; setting them sets
//                               the scale (nothing happens for empty content)
//   getBounds() / getBounds(space), getRect(...)  (getRect leaves strokes out)
//   localToGlobal / globalToLocal (stage coordinates)
//   transformMatrix()/setTransformMatrix(), concatenatedMatrix() (to the top of the tree)
//   colorTransform()/setColorTransform()  (alpha is applied on top: see effectiveColorTransform)
//   mask()/setMask()            a display object whose drawn coverage clips this one
//   parent(), stage(), root()   null when absent; root() is the top ancestor below the stage
//   hitTestPoint(stageX, stageY, shapeFlag)
//   as<T>() / is<T>()           runtime type test
//   draw(canvas)                what the object shows in its own space, through the canvas
//                               (Canvas.h says what a type must do to draw itself)
//   changeMark()/markChanged()  its look's mark (see below and ChangeMark.h)
// Code that sets position, scale, rotation, alpha, size, the matrix or the colour transform
// takes the object over from the timeline that placed it: keyframes no longer move it.
// Same for `visible` separately.
// Change marks: an object's mark is new whenever what it shows in its own space changes (its
// content, its children, a descendant's content or placement); a change is passed up to every
// ancestor at once, up to the first hidden one (which takes the mark itself: what it would show
// changed, what its parent shows did not), unless the change passed through a mask. Setters
// compare first, so setting a value an object already has marks nothing. A change of the
// object's own placement (position, scale, rotation, alpha, visibility, colour transform,
// mask) changes its parent's look, not its own; a hidden object's placement changes nothing
// but its showing again does.

#include <memory>
#include <string>

#include "platform/display/ChangeMark.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace rt {

class Canvas;
class DisplayObjectContainer;
class Graphics;
class Stage;
class MovieClip;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  ~DisplayObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& className() const { return className_; }
  void setClassName(std::string n) { className_ = std::move(n); }

  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double rotation() const { return rotation_; }
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void setX(double v);
  void setY(double v);
  void setScaleX(double v);
  void setScaleY(double v);
  void setRotation(double degrees);
  void setAlpha(double v);  // clamped to 0..1
  void setVisible(bool v);

  virtual double width() const;
  virtual double height() const;
  virtual void setWidth(double w);
  virtual void setHeight(double h);

  // Bounds of this object and its descendants in its own space / in `targetSpace`.
  Rectangle getBounds() const;
  Rectangle getBounds(const DisplayObject& targetSpace) const;
  Rectangle getRect() const;
  Rectangle getRect(const DisplayObject& targetSpace) const;

  Point localToGlobal(const Point& p) const;
  Point globalToLocal(const Point& p) const;

  Matrix transformMatrix() const;
  void setTransformMatrix(const Matrix& m);
  // This object's matrix followed by every ancestor's.
  Matrix concatenatedMatrix() const;

  const ColorTransform& colorTransform() const { return colorTransform_; }
  void setColorTransform(const ColorTransform& ct);
  // colorTransform with alpha folded into its alpha multiplier: what the renderer applies.
  ColorTransform effectiveColorTransform() const;

  std::shared_ptr<DisplayObject> mask() const { return mask_; }
  // Throws std::invalid_argument for this object itself or one of its ancestors.
  void setMask(std::shared_ptr<DisplayObject> m);
  // True while some object uses this one as its mask (or as a Sprite's hitArea):
  // such objects are not drawn as themselves and take no input.
  bool isMask() const { return maskUsers_ > 0; }
  bool isHitArea() const { return hitAreaUsers_ > 0; }

  std::shared_ptr<DisplayObjectContainer> parent() const { return parent_.lock(); }
  std::shared_ptr<Stage> stage() const;
  std::shared_ptr<DisplayObject> root() const;

  // Whether stage point (x, y) falls on this object: bounds only, or (shapeFlag) the
  // drawn geometry of it and its descendants. Ignores visibility.
  bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;

  template <class T>
  std::shared_ptr<T> as() {
    return std::dynamic_pointer_cast<T>(shared_from_this());
  }
  template <class T>
  std::shared_ptr<const T> as() const {
    return std::dynamic_pointer_cast<const T>(shared_from_this());
  }
  template <class T>
  bool is() const {
    return dynamic_cast<const T*>(this) != nullptr;
  }

  std::shared_ptr<EventDispatcher> keepAlive() override;
  EventDispatcher* bubbleParent() const override;

  // ---- for the display runtime, the renderer and the timeline ----

  // Draws what this object shows in its own space (its own content, then its children
  // through canvas.drawChild) with the canvas's current matrix and colour transform, which
  // already include this object's own. The base draws nothing.
  virtual void draw(Canvas& canvas) const;

  uint64_t changeMark() const { return changeMark_; }
  // Gives this object a new mark and passes the change up to its ancestors. Types call it
  // when their content really changes; code that writes what an object shows behind its
  // setters' back calls it too. Marks are bookkeeping of the look, so this is const.
  void markChanged() const;

  // Bounds of the object's own content (not its children) in its local space;
  // `strokes` includes line widths. Empty when it draws nothing.
  virtual Rectangle contentBounds(bool strokes = true) const;
  // Own content under local point (x, y).
  virtual bool hitTestContent(double x, double y, bool shapeFlag) const;
  // Whether local point (x, y) hits this object or a descendant (visibility ignored for
  // this object, honoured for descendants; masks honoured).
  bool hitTestLocal(double x, double y, bool shapeFlag) const;

  // Set by the timeline that placed this object; 0 for code-made children.
  int timelineDepth() const { return timelineDepth_; }
  bool transformTakenByCode() const { return transformByCode_; }
  bool visibilityTakenByCode() const { return visibleByCode_; }
  // Changes the transform without taking the object from the timeline.
  void applyTimelineProperties(double x, double y, double scaleX, double scaleY, double rotation,
                               double alpha);
  void applyTimelineVisible(bool v);
  void applyTimelineColorTransform(const ColorTransform& ct);

 protected:
  // Bounds in own space including children (containers override).
  virtual Rectangle localBounds(bool strokes) const;
  // The object's placement in its parent changed: the parent's look did, if it shows.
  void markPlacementChanged() const;
  // The object appeared or disappeared: the parent's look changed.
  void markShownChanged() const;
  // Edits of `g`, a member of this object, give this object a new mark.
  void adoptDrawing(Graphics& g);

 private:
  friend class DisplayObjectContainer;
  friend class MovieClip;
  friend class Sprite;
  friend class TextField;
  void takeTransform() { transformByCode_ = true; }
  Rectangle boundsIn(const DisplayObject* space, bool strokes) const;

  std::string name_;
  std::string className_ = "DisplayObject";
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true;
  ColorTransform colorTransform_;
  std::shared_ptr<DisplayObject> mask_;
  int maskUsers_ = 0;
  int hitAreaUsers_ = 0;
  std::weak_ptr<DisplayObjectContainer> parent_;
  int timelineDepth_ = 0;
  bool transformByCode_ = false;
  bool visibleByCode_ = false;
  mutable uint64_t changeMark_ = newChangeMark();
};

// The event's target / current target as display objects (null for other dispatchers).
std::shared_ptr<DisplayObject> targetObject(const Event& e);
std::shared_ptr<DisplayObject> currentTargetObject(const Event& e);

}  // namespace rt
