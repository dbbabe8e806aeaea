#pragma once
// Private to the renderer: colour transforms on colours and on ARGB32
// premultiplied pixel rows (cairo's layout, native-endian words 0xAARRGGBB).

#include <cstdint>

#include "platform/display/ColorTransform.h"

namespace rt::render_detail {

// Only the alpha multiplier differs from identity: a paint with alpha does it.
bool alphaOnly(const ColorTransform& ct);

// Transforms one straight colour: channels 0..255, alpha 0..1.
void transformColor(const ColorTransform& ct, double& r, double& g, double& b, double& a);

// Transforms a premultiplied buffer in place (unpremultiply, transform, clamp,
// premultiply). A fully transparent pixel stays transparent unless the alpha
// offset is positive, so colour offsets never paint outside what was drawn.
void transformPixels(const ColorTransform& ct, uint8_t* data, int width, int height, int stride);

// A rectangle of whole pixels.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  PixelRect intersect(const PixelRect& o) const;
};

}  // namespace rt::render_detail
