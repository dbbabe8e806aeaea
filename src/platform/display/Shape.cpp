/*
 * Answers bounds, hit and draw requests from the shape's own Graphics; turning strokes off
 * measures the filled area alone.
 */
#include "platform/display/Shape.h"

#include "platform/display/Canvas.h"

namespace rt {

Rectangle Shape::contentBounds(bool strokes) const {
  return strokes ? graphics_.bounds() : graphics_.fillBounds();
}

bool Shape::hitTestContent(double x, double y, bool shapeFlag) const {
  return graphics_.hitTest(x, y, shapeFlag);
}

void Shape::draw(Canvas& canvas) const {
  canvas.drawGraphics(graphics_);
}

}  // namespace rt
