#pragma once

// rt::Matrix: a 2D affine transform.
//   x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
//   identity(), concat(m) (this, then m), invert() (false and all-zero if singular),
//   inverted(), transformPoint, deltaTransformPoint, translate/scale/rotate (radians,
//   applied after the current transform), transformRect (bounds of the mapped rectangle),
//   static compose(scaleX, scaleY, rotationDegrees, x, y), then(m) (copy of concat).

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace rt {

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Matrix() = default;
  constexpr Matrix(double a, double b, double c, double d, double tx, double ty)
      : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}

  static constexpr Matrix identity() { return {}; }
  // Scale, then rotate, then translate: the transform of a display object.
  static Matrix compose(double scaleX, double scaleY, double rotationDegrees, double x, double y);

  void concat(const Matrix& m);
  Matrix then(const Matrix& m) const {
    Matrix r = *this;
    r.concat(m);
    return r;
  }
  bool invert();
  Matrix inverted() const {
    Matrix r = *this;
    r.invert();
    return r;
  }
  double determinant() const { return a * d - b * c; }

  Point transformPoint(const Point& p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  Rectangle transformRect(const Rectangle& r) const;

  void translate(double dx, double dy) {
    tx += dx;
    ty += dy;
  }
  void scale(double sx, double sy);
  void rotate(double radians);

  bool operator==(const Matrix&) const = default;
};

}  // namespace rt
