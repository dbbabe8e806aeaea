/*
 * Applies colour transforms to single straight colours and to whole premultiplied ARGB32 buffers,
 * clamping channels to 0..255. alphaOnly tells a caller when painting with an alpha does the same
 * job without touching pixels. transformPixels builds one table per channel, then undoes and
 * redoes premultiplication around the lookups.
 */
#include "platform/render/PixelOps.h"

#include <algorithm>
#include <cmath>

namespace rt::render_detail {

namespace {
inline double clamp255(double v) {
  // std::clamp would pass a NaN through, and rounding that to an integer gives no usable value.
  return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 255.0);
}

}  // namespace

// Rectangles that do not overlap yield x1 <= x0 or y1 <= y0, which empty() reports.
PixelRect PixelRect::intersect(const PixelRect& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

bool alphaOnly(const ColorTransform& ct) {
  return ct.redMultiplier == 1 && ct.greenMultiplier == 1 && ct.blueMultiplier == 1 &&
         ct.redOffset == 0 && ct.greenOffset == 0 && ct.blueOffset == 0 && ct.alphaOffset == 0;
}

void transformColor(const ColorTransform& ct, double& r, double& g, double& b, double& a) {
  r = clamp255(r * ct.redMultiplier + ct.redOffset);
  g = clamp255(g * ct.greenMultiplier + ct.greenOffset);
  b = clamp255(b * ct.blueMultiplier + ct.blueOffset);
  a = clamp255(a * 255.0 * ct.alphaMultiplier + ct.alphaOffset) / 255.0;
}

void transformPixels(const ColorTransform& ct, uint8_t* data, int width, int height, int stride) {
  if (ct.isIdentity() || !data || width <= 0 || height <= 0) return;
  // Each channel's result depends on its own value only: 8-bit lookup tables.
  uint8_t lr[256], lg[256], lb[256], la[256];
  for (int v = 0; v < 256; ++v) {
    lr[v] = static_cast<uint8_t>(std::lround(clamp255(v * ct.redMultiplier + ct.redOffset)));
    lg[v] = static_cast<uint8_t>(std::lround(clamp255(v * ct.greenMultiplier + ct.greenOffset)));
    lb[v] = static_cast<uint8_t>(std::lround(clamp255(v * ct.blueMultiplier + ct.blueOffset)));
    la[v] = static_cast<uint8_t>(std::lround(clamp255(v * ct.alphaMultiplier + ct.alphaOffset)));
  }
  const bool keepEmpty = !(ct.alphaOffset > 0);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<long>(y) * stride);
    for (int x = 0; x < width; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      if (a == 0 && keepEmpty) continue;
      uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      if (a == 0) {
        r = g = b = 0;
      } else if (a != 255) {
        // Rounded division: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The min covers words
        // whose colour exceeds their alpha.
        r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
        g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
        b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
      }
      uint32_t na = la[a], nr = lr[r], ng = lg[g], nb = lb[b];
      if (na != 255) {
        // Adding 127 rounds to nearest: 128 at alpha 128 gives 16511 / 255 = 64.
        nr = (nr * na + 127) / 255;
        ng = (ng * na + 127) / 255;
        nb = (nb * na + 127) / 255;
      }
      row[x] = (na << 24) | (nr << 16) | (ng << 8) | nb;
    }
  }
}

}  // namespace rt::render_detail
