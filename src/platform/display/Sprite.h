#pragma once

// rt::Sprite: a container with its own vector drawing.
//   graphics()          the drawing, below the children; edits give the sprite a new mark
//   hitArea()/setHitArea(s)  another sprite whose drawn geometry decides hits on this one;
//                       the hit area itself then takes no input (its visibility is ignored)
//   buttonMode()/setButtonMode()  a flag the desktop host may show as a hand cursor

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace rt {

class Sprite : public DisplayObjectContainer {
 public:
  Sprite() {
    setClassName("Sprite");
    adoptDrawing(graphics_);
  }
  ~Sprite() override;

  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  std::shared_ptr<Sprite> hitArea() const { return hitArea_; }
  // Throws std::invalid_argument for this sprite itself or one of its ancestors.
  void setHitArea(std::shared_ptr<Sprite> s);

  bool buttonMode() const { return buttonMode_; }
  void setButtonMode(bool v) { buttonMode_ = v; }

  Rectangle contentBounds(bool strokes = true) const override;
  bool hitTestContent(double x, double y, bool shapeFlag) const override;
  void draw(Canvas& canvas) const override;

 private:
  Graphics graphics_;
  std::shared_ptr<Sprite> hitArea_;
  bool buttonMode_ = false;
};

}  // namespace rt
