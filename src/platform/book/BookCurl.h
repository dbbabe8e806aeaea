#pragma once

// rt::book: the geometry of one turning leaf, as plain functions the book view draws from.
//
// Everything is in the frame of a left-bound book turning forward: the left page is
// [0, W] x [0, H], the spine is the line x = W, and the turning leaf starts on the right page
// [W, 2W] x [0, H] and lands on the left page. Other turns (backward, right binding) are
// this frame mirrored about the spine (mirrorAboutSpine).
//
// The leaf is lifted by its free bottom corner, which travels from (2W, H) over an arc to
// (0, H). The fold is the line half-way between where the corner lay and where it is now;
// the part of the leaf beyond it is lifted and shows its back face, reflected across the
// fold. The corner stays within reach of the spine, so the leaf never tears off it.

#include <vector>

#include "platform/display/Matrix.h"
#include "platform/display/Point.h"

namespace rt::book {

using Polygon = std::vector<Point>;

struct Fold {
  // False while nothing is lifted (the start of a turn): the leaf lies flat.
  bool folded = false;
  Point corner;    // where the free corner is now
  Point mid;       // a point of the fold line
  Point normal;    // unit normal of the fold line, pointing to where the corner lay
  Polygon flat;    // the part of the leaf still lying on its page
  Polygon lifted;  // the lifted part, where it lay on its page (the uncovered area)
  Polygon flap;    // the lifted part as it shows now: `lifted` reflected across the fold
  Matrix reflect;  // the reflection across the fold line
};

// Cubic ease-out of u in 0..1 (clamped): fast start, gentle landing.
double easeOutCubic(double u);

// The leaf of a W x H page at turn progress t (0..1, clamped; already eased).
Fold foldAt(double W, double H, double t);

// The part of `poly` on the side of the line through `m` with normal `n` where
// (p - m) . n >= 0 (keepPositive) or <= 0.
Polygon clipHalfPlane(const Polygon& poly, Point m, Point n, bool keepPositive);

double area(const Polygon& poly);

// x -> 2W - x: the forward left-bound frame mirrored into the other turns.
Matrix mirrorAboutSpine(double W);

}  // namespace rt::book
