#include "platform/display/Shape.h"

namespace rt {

Rectangle Shape::contentBounds(bool strokes) const {
  return strokes ? graphics_.bounds() : graphics_.fillBounds();
}

bool Shape::hitTestContent(double x, double y, bool shapeFlag) const {
  return graphics_.hitTest(x, y, shapeFlag);
}

}  // namespace rt
