#pragma once

// rt::Shape: a non-interactive vector drawing; hits on it belong to its parent.
//   graphics()          edits give the shape a new change mark

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace rt {

class Shape : public DisplayObject {
 public:
  Shape() {
    setClassName("Shape");
    adoptDrawing(graphics_);
  }
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  Rectangle contentBounds(bool strokes = true) const override;
  bool hitTestContent(double x, double y, bool shapeFlag) const override;
  void draw(Canvas& canvas) const override;

 private:
  Graphics graphics_;
};

}  // namespace rt
