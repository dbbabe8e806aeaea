/*
 * Fits a 640 by 1120 area into windows of several shapes and checks the resulting offsets, sizes
 * and window-to-content mapping.
 */
#include "platform/host/Letterbox.h"

#include <gtest/gtest.h>

namespace {

TEST(Letterbox, ShowAllKeepsAspectAndCentres) {
  struct Row {
    int ww, wh;
    int x, y, w, h;
  };
  // The last row is limited by height: the scale is 1080 / 1120, so the width 617.14 is expected
  // as 617 and the margin (1920 - 617) / 2 = 651.5 as 651.
  const Row rows[] = {
      {640, 1120, 0, 0, 640, 1120},     // exact
      {320, 560, 0, 0, 320, 560},       // half
      {1000, 1120, 180, 0, 640, 1120},  // margins left and right
      {640, 2000, 0, 440, 640, 1120},   // margins above and below
      {1920, 1080, 651, 0, 617, 1080},
  };
  for (const auto& r : rows) {
    auto l = rt::Letterbox::fit(r.ww, r.wh, 640, 1120);
    EXPECT_EQ(l.x, r.x) << r.ww << "x" << r.wh;
    EXPECT_EQ(l.y, r.y) << r.ww << "x" << r.wh;
    EXPECT_EQ(l.w, r.w) << r.ww << "x" << r.wh;
    EXPECT_EQ(l.h, r.h) << r.ww << "x" << r.wh;
  }
}

TEST(Letterbox, WindowPointsMapBackToContent) {
  auto l = rt::Letterbox::fit(1000, 560, 640, 1120);  // scale 0.5, content 320 wide at x 340
  double cx = 0, cy = 0;
  // Mapping subtracts the margin, then divides by the scale: (500 - 340) / 0.5 = 320.
  l.toContent(340 + 160, 280, &cx, &cy);
  EXPECT_DOUBLE_EQ(cx, 320);
  EXPECT_DOUBLE_EQ(cy, 560);
  EXPECT_TRUE(l.inside(500, 10));
  EXPECT_FALSE(l.inside(100, 10));  // in the margin
}

TEST(Letterbox, DegenerateWindowDoesNotDivideByZero) {
  auto l = rt::Letterbox::fit(0, 0, 640, 1120);
  double cx = 0, cy = 0;
  l.toContent(5, 5, &cx, &cy);
  EXPECT_DOUBLE_EQ(cx, 5);
}

}  // namespace
