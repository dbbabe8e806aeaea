/*
 * Pins the arithmetic under the display list with small inputs whose results can be worked out by
 * hand. It starts with colour transforms and matrices, goes on to the bounds and hit tests of
 * drawn graphics, and then checks how display objects combine these through scale, rotation and
 * parent spaces. Rectangle edge rules come last. Exact comparison is used where the numbers are
 * whole, and a small tolerance where rotation or inversion brings in rounding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Display.h"

namespace {

// Positive amounts move each colour channel toward 255 and negative ones toward 0, while the top
// byte stays as it was. At -0.5, 0x80 becomes 0x40 and 0xFF becomes 0x80, as 127.5 rounds up.
TEST(ColorTransformMath, LightenAndDarkenKeepAlpha) {
  struct Case {
    double l;
    uint32_t in, out;
  } cases[] = {
      {0.0, 0x80336699, 0x80336699},  {1.0, 0x80336699, 0x80FFFFFF},
      {0.5, 0x40000000, 0x40808080},  // halfway to white (127.5 rounds up)
      {-0.5, 0xFF80FF40, 0xFF408020}, {-1.0, 0x7FFFFFFF, 0x7F000000},
      {2.0, 0x10000000, 0x10FFFFFF},  // clamped to 1
  };
  for (const auto& c : cases) {
    auto ct = rt::ColorTransform::brightness(c.l);
    EXPECT_EQ(ct.applyToArgb(c.in), c.out) << "l=" << c.l;
    EXPECT_EQ(ct.alphaMultiplier, 1);
    EXPECT_EQ(ct.alphaOffset, 0);
  }
}

TEST(ColorTransformMath, ConcatAppliesInnerFirst) {
  // For red 0x40 the inner step gives 64 * 0.5 + 100 = 132 and the outer 132 * 2 + 10 = 274, cut
  // to 255. Combined, this is a multiplier of 1 and an offset of 2 * 100 + 10 = 210. The reverse
  // order would give an offset of 105.
  rt::ColorTransform inner(0.5, 1, 1, 1, 100, 0, 0, 0);
  rt::ColorTransform outer(2, 1, 1, 0.5, 10, 0, 0, 0);
  for (uint32_t px : {0xFF000000u, 0xFF400000u, 0x80FF0000u}) {
    uint32_t twoSteps = outer.applyToArgb(inner.applyToArgb(px));
    EXPECT_EQ(outer.concatenated(inner).applyToArgb(px), twoSteps) << std::hex << px;
  }
  EXPECT_TRUE(rt::ColorTransform().isIdentity());
}

TEST(MatrixMath, ConcatInvertAndPoints) {
  // Scale comes first, then rotation, then the move: (1,1) becomes (2,3), turns to (-3,2) with y
  // pointing down, and lands on (7,22).
  rt::Matrix m = rt::Matrix::compose(2, 3, 90, 10, 20);
  rt::Point p = m.transformPoint({1, 1});
  EXPECT_NEAR(p.x, 10 - 3, 1e-9);
  EXPECT_NEAR(p.y, 20 + 2, 1e-9);
  rt::Matrix inv = m.inverted();
  rt::Point back = inv.transformPoint(p);
  EXPECT_NEAR(back.x, 1, 1e-9);
  EXPECT_NEAR(back.y, 1, 1e-9);
  rt::Matrix t;
  t.translate(5, 0);
  // Here (1,0) scales to (2,0) and moves to (7,0). Moving first would give 12.
  rt::Matrix both = rt::Matrix::compose(2, 2, 0, 0, 0).then(t);  // scale, then move
  EXPECT_NEAR(both.transformPoint({1, 0}).x, 7, 1e-9);
  // All four scale and skew terms are zero, so no inverse exists and invert() reports false.
  rt::Matrix singular(0, 0, 0, 0, 3, 4);
  EXPECT_FALSE(singular.invert());
}

TEST(Bounds, GraphicsBoundsAreExact) {
  rt::Graphics g;
  g.beginFill(0);
  // The circle covers 40..60 on both axes. Together with the curve, whose top lies halfway to its
  // control point, the fill spans x 0..60 and y -10..60. Using the control point itself would give
  // -20.
  g.drawCircle(50, 50, 10);
  g.moveTo(0, 0);
  g.curveTo(10, -20, 20, 0);  // peaks at y = -10
  g.endFill();
  EXPECT_EQ(g.fillBounds(), rt::Rectangle(0, -10, 60, 70));
  // A 4 px line adds 2 px outside the rectangle, so bounds() reaches 112 where fillBounds() stops
  // at 110.
  g.lineStyle(4, 0);
  g.drawRect(100, 100, 10, 10);
  EXPECT_EQ(g.bounds(), rt::Rectangle(0, -10, 112, 122));
  EXPECT_EQ(g.fillBounds(), rt::Rectangle(0, -10, 110, 120));
}

TEST(Bounds, WidthSettersWithRotation) {
  auto parent = std::make_shared<rt::Sprite>();
  auto s = parent->addChild(std::make_shared<rt::Shape>());
  s->graphics().beginFill(0);
  s->graphics().drawRect(0, 0, 100, 50);
  struct Case {
    double rotation, newWidth;
  } cases[] = {{0, 200}, {90, 30}, {30, 150}, {-45, 120}, {180, 60}};
  for (const auto& c : cases) {
    // Both scales go back to 1 for each case, as the setter in the previous pass has changed them.
    s->setScaleX(1);
    s->setScaleY(1);
    s->setRotation(c.rotation);
    double h = s->height();
    s->setWidth(c.newWidth);
    EXPECT_NEAR(s->width(), c.newWidth, 1e-6) << "rotation " << c.rotation;
    EXPECT_NEAR(s->getBounds(*parent).width, c.newWidth, 1e-6);
    // Only at 0 and 180 degrees is the height compared: at a slanted angle, scaling either local
    // axis changes the height too.
    if (c.rotation == 0 || c.rotation == 180) {
      EXPECT_NEAR(s->height(), h, 1e-9);
    }
  }
  s->setRotation(90);
  s->setScaleX(1);
  s->setScaleY(1);
  EXPECT_NEAR(s->width(), 50, 1e-9);
  EXPECT_NEAR(s->height(), 100, 1e-9);
  // At 90 degrees the shape's 100 px local width stands upright, so the height is set through
  // scaleX: 25 / 100 = 0.25.
  s->setHeight(25);
  EXPECT_NEAR(s->height(), 25, 1e-9);
  EXPECT_NEAR(s->scaleX(), 0.25, 1e-9);
}

TEST(Bounds, ContainerBoundsAndSpaces) {
  auto stage = std::make_shared<rt::Stage>();
  auto outer = stage->addChild(std::make_shared<rt::Sprite>());
  outer->setX(100);
  outer->setScaleX(2);
  auto inner = outer->addChild(std::make_shared<rt::Shape>());
  inner->graphics().beginFill(0);
  inner->graphics().drawRect(0, 0, 10, 10);
  inner->setY(5);
  // Without an argument the bounds are in the object's own space, so outer's x and scale don't
  // count. In stage space, inner's 0..10 becomes 100..120. Asking for the stage's bounds in
  // inner's space undoes both the scale and the y of 5.
  EXPECT_EQ(outer->getBounds(), rt::Rectangle(0, 5, 10, 10));
  EXPECT_EQ(inner->getBounds(*stage), rt::Rectangle(100, 5, 20, 10));
  EXPECT_EQ(stage->getBounds(*inner), rt::Rectangle(0, 0, 10, 10));
  EXPECT_DOUBLE_EQ(outer->width(), 20);
  rt::Point g = inner->localToGlobal({10, 10});
  EXPECT_EQ(g, rt::Point(120, 15));
  EXPECT_EQ(inner->globalToLocal(g), rt::Point(10, 10));
  EXPECT_TRUE(inner->hitTestPoint(110, 10));
  EXPECT_FALSE(inner->hitTestPoint(99, 10));

  auto empty = std::make_shared<rt::Sprite>();
  empty->setWidth(50);  // nothing to scale
  EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
}

// The bounds test uses one box around everything drawn, 0..500 by 0..100, while the shape test
// follows the outlines. Relative to the triangle's corner, a point is inside while x + y is below
// 100: 20 + 20 passes and 90 + 90 doesn't.
TEST(Bounds, ShapeFlagUsesGeometry) {
  rt::Graphics g;
  g.beginFill(0);
  g.drawEllipse(0, 0, 100, 50);
  g.drawRoundRect(200, 0, 100, 100, 40);
  g.moveTo(400, 0);  // a triangle
  g.lineTo(500, 0);
  g.lineTo(400, 100);
  g.endFill();
  struct Case {
    double x, y;
    bool shape, bounds;
  } cases[] = {
      {50, 25, true, true},    // ellipse centre
      {3, 3, false, true},     // ellipse corner
      {202, 2, false, true},   // rounded corner
      {250, 50, true, true},   // round rect middle
      {420, 20, true, true},   // inside the triangle
      {490, 90, false, true},  // beyond its hypotenuse
      {600, 10, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(g.hitTest(c.x, c.y, true), c.shape) << c.x << "," << c.y;
    EXPECT_EQ(g.hitTest(c.x, c.y, false), c.bounds) << c.x << "," << c.y;
  }
  rt::Graphics donut;  // even-odd: the inner circle is a hole
  donut.beginFill(0);
  donut.drawCircle(0, 0, 20);
  donut.drawCircle(0, 0, 10);
  donut.endFill();
  EXPECT_FALSE(donut.hitTest(0, 0, true));
  EXPECT_TRUE(donut.hitTest(15, 0, true));
}

TEST(Rectangles, UnionContainsIntersects) {
  rt::Rectangle a(0, 0, 10, 10), b(5, 5, 10, 10), e;
  EXPECT_EQ(a.unite(b), rt::Rectangle(0, 0, 15, 15));
  // An empty rectangle adds nothing to a union. If it counted as a point at its own position, it
  // could stretch the result.
  EXPECT_EQ(a.unite(e), a);
  EXPECT_EQ(a.intersection(b), rt::Rectangle(5, 5, 5, 5));
  EXPECT_TRUE(a.intersects(b));
  EXPECT_FALSE(a.intersects(rt::Rectangle(10, 0, 5, 5)));  // touching edges only
  // The left and top edges belong to the rectangle, the right and bottom edges don't, so
  // neighbouring rectangles share no point.
  EXPECT_TRUE(a.contains(0, 0));
  EXPECT_FALSE(a.contains(10, 5));
}

}  // namespace
