/*
 * Computes the shape of a page while its bottom right corner is carried over to the left. For a
 * progress t, foldAt places the corner, folds along the perpendicular bisector between its resting
 * and current positions, and cuts the leaf there with clipHalfPlane. The lifted part, mirrored in
 * the fold, becomes the flap.
 */
#include "platform/book/BookCurl.h"

#include <algorithm>
#include <cmath>

namespace rt::book {

namespace {

double dot(Point a, Point b) {
  return a.x * b.x + a.y * b.y;
}

Point scaled(Point p, double k) {
  return {p.x * k, p.y * k};
}

// Keeps `p` within `radius` of `centre`.
Point within(Point p, Point centre, double radius) {
  Point d = p - centre;
  double len = d.length();
  if (len <= radius || len <= 0) return p;
  return centre + scaled(d, radius / len);
}

Polygon rect(double x, double y, double w, double h) {
  return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

}  // namespace

double easeOutCubic(double u) {
  u = std::clamp(u, 0.0, 1.0);
  double v = 1 - u;
  return 1 - v * v * v;
}

double area(const Polygon& poly) {
  double s = 0;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    const Point& a = poly[i];
    const Point& b = poly[(i + 1) % n];
    // Shoelace sum; its sign depends on the winding, hence the abs at the end.
    s += a.x * b.y - b.x * a.y;
  }
  return std::abs(s) / 2;
}

Polygon clipHalfPlane(const Polygon& poly, Point m, Point n, bool keepPositive) {
  Polygon out;
  const double sign = keepPositive ? 1 : -1;
  auto side = [&](Point p) { return sign * dot(p - m, n); };
  for (size_t i = 0, count = poly.size(); i < count; ++i) {
    Point a = poly[i], b = poly[(i + 1) % count];
    double sa = side(a), sb = side(b);
    if (sa >= 0) out.push_back(a);
    if ((sa >= 0) != (sb >= 0)) {
      // The crossing's share of the edge: sides 3 and -1 give 0.75.
      double k = sa / (sa - sb);
      out.push_back(a + scaled(b - a, k));
    }
  }
  return out;
}

Matrix mirrorAboutSpine(double W) {
  return {-1, 0, 0, 1, 2 * W, 0};
}

Fold foldAt(double W, double H, double t) {
  t = std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0;
  Fold f;
  const Point rest{2 * W, H};
  const Point spineBottom{W, H}, spineTop{W, 0};
  // The corner rises over the middle of the turn, as a hand lifts a page.
  const double lift = std::min(0.2 * H, 0.8 * W) * std::sin(M_PI * t);
  Point c{2 * W - 2 * W * t, H - lift};
  // Paper does not stretch, so the corner stays within a page width of the spine's bottom and a
  // page diagonal of its top.
  c = within(c, spineBottom, W);
  c = within(c, spineTop, std::hypot(W, H));
  f.corner = c;

  const Polygon leaf = rect(W, 0, W, H);
  Point d = rest - c;
  double len = d.length();
  // At rest there is no direction to fold along, and dividing by len would fail.
  if (len < 1e-6) {
    f.flat = leaf;
    return f;
  }
  f.folded = true;
  f.normal = scaled(d, 1 / len);
  f.mid = scaled(rest + c, 0.5);
  // The normal points at the resting corner, so the positive side is what lifts.
  f.flat = clipHalfPlane(leaf, f.mid, f.normal, false);
  f.lifted = clipHalfPlane(leaf, f.mid, f.normal, true);
  if (area(f.flat) < 1e-6) f.flat.clear();
  // p' = p - 2((p - mid) . n) n
  const double nx = f.normal.x, ny = f.normal.y, k = 2 * dot(f.mid, f.normal);
  f.reflect = Matrix(1 - 2 * nx * nx, -2 * nx * ny, -2 * nx * ny, 1 - 2 * ny * ny, k * nx, k * ny);
  for (const Point& p : f.lifted) f.flap.push_back(f.reflect.transformPoint(p));
  return f;
}

}  // namespace rt::book
