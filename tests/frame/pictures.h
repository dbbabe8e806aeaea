#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Stage.h"
#include "platform/render/Png.h"
#include "platform/render/Renderer.h"

namespace maintest {

// What the player sees: the stage's visible area, rendered.
inline std::shared_ptr<rt::BitmapData> picture(const rt::Stage& stage) {
  rt::Renderer r;
  r.render(stage);
  return r.snapshot();
}

// The share of the pixels of `area` (whole pixels of both pictures) in which some channel of
// `a` and `b` differs by more than `tolerance`.
inline double shareDiffering(const rt::BitmapData& a, const rt::BitmapData& b,
                             const rt::Rectangle& area, int tolerance = 16) {
  const int x0 = std::max(0, static_cast<int>(std::ceil(area.x)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(area.y)));
  const int x1 = std::min({a.width(), b.width(), static_cast<int>(area.right())});
  const int y1 = std::min({a.height(), b.height(), static_cast<int>(area.bottom())});
  if (x1 <= x0 || y1 <= y0) return 1;
  long differing = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
      for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>((p >> shift) & 0xff) -
                     static_cast<int>((q >> shift) & 0xff)) > tolerance) {
          ++differing;
          break;
        }
      }
    }
  }
  return static_cast<double>(differing) / (static_cast<double>(x1 - x0) * (y1 - y0));
}

// The picture shrunk by `k` in each direction, each pixel the mean of a k x k block: small
// enough to commit, and blind to the antialiasing differences between library builds.
inline std::shared_ptr<rt::BitmapData> thumbnail(const rt::BitmapData& p, int k) {
  const int w = p.width() / k, h = p.height() / k;
  auto t = std::make_shared<rt::BitmapData>(w, h, false, 0xFF000000);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t sum[3] = {0, 0, 0};
      for (int dy = 0; dy < k; ++dy)
        for (int dx = 0; dx < k; ++dx) {
          const uint32_t c = p.getPixel32(x * k + dx, y * k + dy);
          for (int i = 0; i < 3; ++i) sum[i] += (c >> (8 * i)) & 0xff;
        }
      uint32_t c = 0xFF000000;
      for (int i = 0; i < 3; ++i) c |= ((sum[i] + k * k / 2) / (k * k)) << (8 * i);
      t->setPixel32(x, y, c);
    }
  }
  return t;
}

// Compares what the player sees with a reference picture committed under tests/: the shot
// shrunk by 4 must match the reference in all but a sliver of its pixels (a missing, moved or
// changed element fails; a font's antialiasing does not). After an intended change of what
// the screen shows, write the references anew with VERDALIS_UPDATE_GOLDEN=1 and look at them
// before committing them.
inline void expectLooksLike(const rt::BitmapData& shot, const std::string& reference) {
  auto small = thumbnail(shot, 4);
  if (const char* update = std::getenv("VERDALIS_UPDATE_GOLDEN"); update && *update) {
    std::string error;
    ASSERT_TRUE(rt::writePng(reference, *small, &error)) << error;
    return;
  }
  std::string error;
  auto ref = rt::readPng(reference, &error);
  ASSERT_TRUE(ref) << error << " (set VERDALIS_UPDATE_GOLDEN=1 to write it)";
  ASSERT_EQ(ref->width(), small->width()) << reference;
  ASSERT_EQ(ref->height(), small->height()) << reference;
  const double differing =
      shareDiffering(*ref, *small, rt::Rectangle(0, 0, ref->width(), ref->height()), 24);
  EXPECT_LE(differing, 0.0025) << reference << ": " << differing * 100 << " % of it differs";
}

}  // namespace maintest
