#pragma once

// rt::Rectangle: an axis-aligned rectangle (x, y, width, height).
//   left/top/right/bottom(), isEmpty() (width or height <= 0), contains(x, y) (right and
//   bottom edges excluded), containsPoint, containsRect, intersects, intersection,
//   unite (union; an empty operand is ignored), inflate, offset, ==.

#include <algorithm>

#include "platform/display/Point.h"

namespace rt {

struct Rectangle {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  constexpr Rectangle() = default;
  constexpr Rectangle(double x, double y, double w, double h) : x(x), y(y), width(w), height(h) {}

  constexpr double left() const { return x; }
  constexpr double top() const { return y; }
  constexpr double right() const { return x + width; }
  constexpr double bottom() const { return y + height; }
  constexpr bool isEmpty() const { return !(width > 0) || !(height > 0); }

  constexpr bool contains(double px, double py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
  constexpr bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
  constexpr bool containsRect(const Rectangle& r) const {
    return !r.isEmpty() && r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
  }
  constexpr bool intersects(const Rectangle& r) const {
    return !isEmpty() && !r.isEmpty() && r.x < right() && x < r.right() && r.y < bottom() &&
           y < r.bottom();
  }
  Rectangle intersection(const Rectangle& r) const {
    if (!intersects(r)) return {};
    double l = std::max(x, r.x), t = std::max(y, r.y);
    return {l, t, std::min(right(), r.right()) - l, std::min(bottom(), r.bottom()) - t};
  }
  // The union ("union" is a keyword).
  Rectangle unite(const Rectangle& r) const {
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    double l = std::min(x, r.x), t = std::min(y, r.y);
    return {l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t};
  }
  void inflate(double dx, double dy) {
    x -= dx;
    y -= dy;
    width += 2 * dx;
    height += 2 * dy;
  }
  void offset(double dx, double dy) {
    x += dx;
    y += dy;
  }
  constexpr bool operator==(const Rectangle&) const = default;
};

}  // namespace rt
