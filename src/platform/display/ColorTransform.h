#pragma once

// rt::ColorTransform: per-channel multipliers and offsets (offsets in 0..255 units).
//   c' = clamp(c * multiplier + offset) for red, green, blue and alpha.
//   concat(inner): the result applies `inner` first, then this (parent.concat(child) is
//   the combined transform a child's pixels go through).
//   lighten(l) (l in 0..1, toward white, alpha kept), darken(l) (l in -1..0, colour times
//   1 + l, alpha kept), brightness(l) (lighten for l >= 0, darken for l < 0).
//   applyToArgb(0xAARRGGBB) on a straight (not premultiplied) colour; isIdentity().

#include <cstdint>

namespace rt {

struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  constexpr ColorTransform() = default;
  constexpr ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0,
                           double bo = 0, double ao = 0)
      : redMultiplier(rm),
        greenMultiplier(gm),
        blueMultiplier(bm),
        alphaMultiplier(am),
        redOffset(ro),
        greenOffset(go),
        blueOffset(bo),
        alphaOffset(ao) {}

  static ColorTransform lighten(double l);
  static ColorTransform darken(double l);
  static ColorTransform brightness(double l);

  void concat(const ColorTransform& inner);
  ColorTransform concatenated(const ColorTransform& inner) const {
    ColorTransform r = *this;
    r.concat(inner);
    return r;
  }
  uint32_t applyToArgb(uint32_t argb) const;
  bool isIdentity() const;

  bool operator==(const ColorTransform&) const = default;
};

}  // namespace rt
