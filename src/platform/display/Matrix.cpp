/*
 * Builds and combines the 2D affine transforms that place objects. compose makes a matrix straight
 * from scale, rotation and position, while scale and rotate go through concat, so they act after
 * whatever the matrix already holds. concat and invert overwrite the matrix; transformRect leaves
 * it as it is.
 */
#include "platform/display/Matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

Matrix Matrix::compose(double scaleX, double scaleY, double rotationDegrees, double x, double y) {
  if (rotationDegrees == 0) {  // most objects: what the general case gives, without sin and cos
    return {scaleX * 1.0, scaleX * 0.0, -scaleY * 0.0, scaleY * 1.0, x, y};
  }
  double r = rotationDegrees * std::numbers::pi / 180.0;
  double cs = std::cos(r), sn = std::sin(r);
  // Exact values at the right angles keep bounds of rotated art free of rounding dust.
  if (std::fmod(rotationDegrees, 90.0) == 0.0) {
    cs = std::round(cs);
    sn = std::round(sn);
  }
  return {scaleX * cs, scaleX * sn, -scaleY * sn, scaleY * cs, x, y};
}

void Matrix::concat(const Matrix& m) {
  // The product is finished in `r` before anything is stored, because the terms need the old
  // values and `m` may be this same matrix.
  Matrix r{a * m.a + b * m.c, a * m.b + b * m.d,          c * m.a + d * m.c,
           c * m.b + d * m.d, tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
  *this = r;
}

bool Matrix::invert() {
  double det = determinant();
  if (det == 0 || !std::isfinite(det)) {
    *this = Matrix(0, 0, 0, 0, 0, 0);
    return false;
  }
  Matrix r{d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  *this = r;
  return true;
}

Rectangle Matrix::transformRect(const Rectangle& rc) const {
  // Rotation can make any corner the outermost one, so all four are mapped.
  Point p[4] = {transformPoint({rc.x, rc.y}), transformPoint({rc.right(), rc.y}),
                transformPoint({rc.x, rc.bottom()}), transformPoint({rc.right(), rc.bottom()})};
  double l = p[0].x, t = p[0].y, r = p[0].x, btm = p[0].y;
  for (const auto& q : p) {
    l = std::min(l, q.x);
    r = std::max(r, q.x);
    t = std::min(t, q.y);
    btm = std::max(btm, q.y);
  }
  return {l, t, r - l, btm - t};
}

void Matrix::scale(double sx, double sy) {
  // Scales the translation too: tx = 10 with sx = 2 becomes 20.
  concat(Matrix(sx, 0, 0, sy, 0, 0));
}

void Matrix::rotate(double radians) {
  double cs = std::cos(radians), sn = std::sin(radians);
  concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

}  // namespace rt
