/*
 * Measures and hit-tests the sprite's own drawing without its children, and keeps a count on each
 * hit area of the sprites using it.
 */
#include "platform/display/Sprite.h"

#include <stdexcept>

#include "platform/display/Canvas.h"

namespace rt {

Sprite::~Sprite() {
  if (hitArea_) --hitArea_->hitAreaUsers_;
}

void Sprite::setHitArea(std::shared_ptr<Sprite> s) {
  if (s) {
    // Runs before any count changes, so a throw leaves the old hit area in place.
    for (const DisplayObject* p = this; p;) {
      if (p == s.get())
        throw std::invalid_argument("setHitArea: a sprite cannot use itself or an ancestor");
      auto par = p->parent();
      p = par.get();
    }
    // Counted before the old area is released, so setting the same sprite again never drops its
    // count to zero.
    ++s->hitAreaUsers_;
  }
  if (hitArea_) --hitArea_->hitAreaUsers_;
  // A sprite used as a hit area is not drawn.
  if (hitArea_ != s) {
    if (hitArea_) hitArea_->markPlacementChanged();
    if (s) s->markPlacementChanged();
  }
  hitArea_ = std::move(s);
}

Rectangle Sprite::contentBounds(bool strokes) const {
  return strokes ? graphics_.bounds() : graphics_.fillBounds();
}

bool Sprite::hitTestContent(double x, double y, bool shapeFlag) const {
  return graphics_.hitTest(x, y, shapeFlag);
}

void Sprite::draw(Canvas& canvas) const {
  canvas.drawGraphics(graphics_);
  DisplayObjectContainer::draw(canvas);
}

}  // namespace rt
