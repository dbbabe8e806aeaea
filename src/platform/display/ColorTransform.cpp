/*
 * Builds, combines and applies linear colour changes. Values stay unclamped doubles while
 * transforms are combined; rounding and clamping to a byte happen in applyToArgb.
 */
#include "platform/display/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
double clampUnit(double l, double lo, double hi) {
  // std::clamp would pass NaN through, so it becomes 0, which means no change.
  if (std::isnan(l)) return 0;
  return std::clamp(l, lo, hi);
}
uint32_t channel(uint32_t v, double m, double o) {
  double r = std::round(v * m + o);
  // Catches NaN and negatives before the cast, which is undefined for them.
  if (!(r > 0)) return 0;
  return r >= 255 ? 255u : static_cast<uint32_t>(r);
}
}  // namespace

ColorTransform ColorTransform::lighten(double l) {
  l = clampUnit(l, 0, 1);
  // For l = 0.5, black becomes round(127.5) = 128 and 255 stays 255.
  double k = 255.0 * l;
  return {1 - l, 1 - l, 1 - l, 1, k, k, k, 0};
}

ColorTransform ColorTransform::darken(double l) {
  l = clampUnit(l, -1, 0);
  return {1 + l, 1 + l, 1 + l, 1, 0, 0, 0, 0};
}

ColorTransform ColorTransform::brightness(double l) {
  return l >= 0 ? lighten(l) : darken(l);
}

void ColorTransform::concat(const ColorTransform& in) {
  // Offsets go first because they need this transform's multipliers before those are overwritten.
  // Multiplier 0.5, offset 10 around an inner 2, 20 gives 1, 20: 100 becomes 120 either way.
  redOffset += redMultiplier * in.redOffset;
  greenOffset += greenMultiplier * in.greenOffset;
  blueOffset += blueMultiplier * in.blueOffset;
  alphaOffset += alphaMultiplier * in.alphaOffset;
  redMultiplier *= in.redMultiplier;
  greenMultiplier *= in.greenMultiplier;
  blueMultiplier *= in.blueMultiplier;
  alphaMultiplier *= in.alphaMultiplier;
}

uint32_t ColorTransform::applyToArgb(uint32_t argb) const {
  uint32_t a = channel(argb >> 24, alphaMultiplier, alphaOffset);
  uint32_t r = channel((argb >> 16) & 0xFF, redMultiplier, redOffset);
  uint32_t g = channel((argb >> 8) & 0xFF, greenMultiplier, greenOffset);
  uint32_t b = channel(argb & 0xFF, blueMultiplier, blueOffset);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

bool ColorTransform::isIdentity() const {
  return *this == ColorTransform();
}

}  // namespace rt
