#pragma once

// rt::Point: a 2D point or vector in some display object's coordinate space.
//   Point(x, y), length(), distance(a, b), operators + - == .

#include <cmath>

namespace rt {

struct Point {
  double x = 0;
  double y = 0;

  constexpr Point() = default;
  constexpr Point(double x, double y) : x(x), y(y) {}

  double length() const { return std::hypot(x, y); }
  static double distance(const Point& a, const Point& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
  }

  constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
  constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
  constexpr bool operator==(const Point&) const = default;
};

}  // namespace rt
