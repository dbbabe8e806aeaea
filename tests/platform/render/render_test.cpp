/*
 * Draws small display trees and compares chosen pixels with values worked out by hand, then checks
 * PNG encoding and decoding. Pixels come by two routes: BitmapData::draw paints one object into a
 * bitmap, while a Renderer draws a whole Stage into a frame that snapshot() hands back as a
 * bitmap. Both end in at(), which splits a pixel into channels, and mostly in expectNear(), which
 * compares them within a tolerance. The rendering tests share a fixture that installs the render
 * hooks first; the Png tests work on bitmaps and bytes alone and go without it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display/Display.h"
#include "platform/render/Png.h"
#include "platform/render/Renderer.h"

namespace {

using rt::BitmapData;
using rt::ColorTransform;

// One pixel split into channels of 0 to 255, alpha first as in the 0xAARRGGBB words. The channels
// are signed, so the difference of two of them can go below zero.
struct Argb {
  int a, r, g, b;
};

Argb at(const BitmapData& bd, int x, int y) {
  uint32_t p = bd.getPixel32(x, y);
  return {int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}

// A tolerance of 0 asks for exact channels. The checks do not stop the test, so one wrong pixel
// reports each channel that is off, under the name given in what.
void expectNear(const Argb& got, const Argb& want, int tol, const std::string& what) {
  EXPECT_NEAR(got.a, want.a, tol) << what << " alpha";
  EXPECT_NEAR(got.r, want.r, tol) << what << " red";
  EXPECT_NEAR(got.g, want.g, tol) << what << " green";
  EXPECT_NEAR(got.b, want.b, tol) << what << " blue";
}

// The alpha belongs to the fill, not to the display object: the shape's own alpha stays free for a
// test to set. The shape sits at its parent's origin, and x and y only place the rectangle within
// it.
std::shared_ptr<rt::Shape> rectShape(double x, double y, double w, double h, uint32_t rgb,
                                     double alpha = 1) {
  auto s = std::make_shared<rt::Shape>();
  s->graphics().beginFill(rgb, alpha);
  s->graphics().drawRect(x, y, w, h);
  s->graphics().endFill();
  return s;
}

class RenderTest : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so the hooks are installed repeatedly in one process and
  // the call has to bear that.
  void SetUp() override { rt::installRenderHooks(); }
};

// Colour transforms apply to what an object draws and keep its alpha, whether the content
// is vector fill (colour maths) or bitmap pixels (pixel maths).
TEST_F(RenderTest, ColorTransformsLightenAndDarkenKeepingAlpha) {
  struct Row {
    const char* name;
    ColorTransform ct;
    Argb want;  // source colour 0x80 0x40 0x20 at alpha 128
  };
  // Lightening by 0.5 halves a channel and adds half of 255: 0x80 gives 64 + 127.5 = 191.5, so
  // 0xC0. Darkening by -0.5 only halves, so 0x80 gives 0x40. Of these rows only the last one
  // changes alpha.
  const Row rows[] = {
      {"identity", ColorTransform(), {128, 0x80, 0x40, 0x20}},
      {"lighten 0.5", ColorTransform::lighten(0.5), {128, 0xC0, 0xA0, 0x90}},
      {"darken -0.5", ColorTransform::darken(-0.5), {128, 0x40, 0x20, 0x10}},
      {"lighten 1", ColorTransform::lighten(1), {128, 0xFF, 0xFF, 0xFF}},
      {"half alpha", ColorTransform(1, 1, 1, 0.5), {64, 0x80, 0x40, 0x20}},
  };
  // The same colour and alpha as the shape below: the top byte 0x80 is 128, which the shape gets
  // from a fill alpha of 128 / 255. One table of wanted values therefore serves both kinds of
  // source.
  auto pixels = std::make_shared<BitmapData>(4, 4, true, 0x80804020);
  for (const Row& row : rows) {
    for (bool asBitmap : {false, true}) {
      std::shared_ptr<rt::DisplayObject> src;
      if (asBitmap) {
        src = std::make_shared<rt::Bitmap>(pixels);
      } else {
        src = rectShape(0, 0, 4, 4, 0x804020, 128 / 255.0);
      }
      // A new transparent target for each case, so no earlier drawing blends into the result.
      BitmapData out(4, 4, true, 0);
      out.draw(*src, rt::Matrix(), &row.ct);
      std::string what = std::string(row.name) + (asBitmap ? " (bitmap)" : " (shape)");
      // Unpremultiplying 8-bit values at alpha 64..128 costs up to 2 units.
      expectNear(at(out, 1, 1), row.want, 3, what);
      // Offsets never paint where nothing was drawn.
      BitmapData wide(8, 8, true, 0);
      // The source covers only 4 x 4, so (6, 6) is bare. The row "lighten 1" tests this hardest:
      // its offsets alone turn any colour white.
      wide.draw(*src, rt::Matrix(), &row.ct);
      EXPECT_EQ(wide.getPixel32(6, 6), 0u) << what;
    }
  }
}

TEST_F(RenderTest, NestedColorTransformsAndAlphaCombine) {
  auto stage = std::make_shared<rt::Stage>();
  stage->setStageSize(8, 8);
  auto parent = stage->addChild(std::make_shared<rt::Sprite>());
  parent->setColorTransform(ColorTransform::darken(-0.5));
  auto child = parent->addChild(rectShape(0, 0, 8, 8, 0xFF0000));
  child->setAlpha(0.5);
  rt::Renderer r;
  // With black behind, what the half-transparent child lets through adds nothing to the red
  // channel.
  r.setBackgroundColor(0x000000);
  r.render(*stage);
  auto shot = r.snapshot();
  // Red halved by the parent, then half covering black.
  expectNear(at(*shot, 4, 4), {255, 64, 0, 0}, 2, "nested");
}

TEST_F(RenderTest, MaskClipsToItsCoverageAndIsNotDrawn) {
  auto stage = std::make_shared<rt::Stage>();
  stage->setStageSize(40, 20);
  auto content = stage->addChild(rectShape(0, 0, 40, 20, 0xFF0000));
  // Moved to (20, 5), the mask covers x 20 to 30 and y 5 to 15. The points checked below lie
  // inside it and beyond three of its sides. Any green there would mean the mask itself had been
  // drawn.
  auto mask = stage->addChild(rectShape(0, 0, 10, 10, 0x00FF00));
  mask->setX(20);
  mask->setY(5);
  mask->setAlpha(0.3);  // a mask clips by coverage, whatever its alpha
  content->setMask(mask);
  rt::Renderer r;
  r.render(*stage);
  auto shot = r.snapshot();
  expectNear(at(*shot, 25, 10), {255, 255, 0, 0}, 0, "inside the mask");
  expectNear(at(*shot, 5, 10), {255, 255, 255, 255}, 0, "left of the mask");
  expectNear(at(*shot, 35, 10), {255, 255, 255, 255}, 0, "right of the mask");
  expectNear(at(*shot, 25, 2), {255, 255, 255, 255}, 0, "above the mask");
  // Moving the mask moves the window.
  mask->setX(0);
  r.render(*stage);
  shot = r.snapshot();
  expectNear(at(*shot, 5, 10), {255, 255, 0, 0}, 0, "moved mask");
  expectNear(at(*shot, 25, 10), {255, 255, 255, 255}, 0, "old window");
}

TEST_F(RenderTest, SmoothingOffScalesWithNearestPixels) {
  // A 2 x 1 bitmap (black, white) drawn 8 times larger.
  auto pixels = std::make_shared<BitmapData>(2, 1, false, 0xFFFFFFFF);
  pixels->setPixel32(0, 0, 0xFF000000);
  for (bool smoothing : {false, true}) {
    auto bmp = std::make_shared<rt::Bitmap>(pixels, "auto", smoothing);
    BitmapData out(16, 8, true, 0);
    out.draw(*bmp, rt::Matrix(8, 0, 0, 8, 0, 0));
    // Enlarged 8 times, the source pixels have their centres at x 4 and 12 and meet at 8. Columns
    // 6 and 9 lie on either side of that edge but between the centres, so nearest sampling gives
    // pure black and white there while blending mixes both.
    int left = at(out, 6, 4).r, right = at(out, 9, 4).r;
    if (!smoothing) {
      EXPECT_EQ(left, 0);
      EXPECT_EQ(right, 255);
    } else {
      EXPECT_GT(left, 0) << "smoothing blends across the edge";
      EXPECT_LT(right, 255);
    }
    // Far from the edge both agree; the edge pixels pad instead of fading out.
    EXPECT_EQ(at(out, 0, 0).r, 0);
    EXPECT_EQ(at(out, 15, 7).r, 255);
    // Full alpha in the last corner shows that smoothing does not mix in transparency from beyond
    // the bitmap.
    EXPECT_EQ(at(out, 15, 7).a, 255);
  }
}

TEST_F(RenderTest, DrawRendersAHiddenSourceIgnoringItsOwnTransform) {
  auto source = std::make_shared<rt::Sprite>();
  source->addChild(rectShape(0, 0, 4, 4, 0x0000FF));
  auto hiddenChild = source->addChild(rectShape(4, 0, 4, 4, 0x00FF00));
  hiddenChild->setVisible(false);
  auto movedChild = source->addChild(rectShape(0, 0, 4, 4, 0xFF0000));
  movedChild->setY(4);
  source->setVisible(false);
  source->setX(500);
  source->setAlpha(0.1);
  source->setScaleX(3);
  // Each setting on the source would spoil the result if draw applied it: x 500 moves everything
  // out of the 8 x 8 target, alpha 0.1 fades it, and lighten(1) turns it white.
  source->setColorTransform(ColorTransform::lighten(1));

  BitmapData out(8, 8, true, 0);
  out.draw(*source);
  expectNear(at(out, 1, 1), {255, 0, 0, 255}, 0, "source content");
  EXPECT_EQ(out.getPixel32(5, 1), 0u) << "a hidden descendant stays hidden";
  expectNear(at(out, 1, 5), {255, 255, 0, 0}, 0, "a descendant keeps its transform");

  // The matrix and colour transform given to draw apply.
  BitmapData shifted(8, 8, true, 0);
  ColorTransform half(1, 1, 1, 0.5);
  // The matrix shifts by 4, so target (5, 1) shows source (1, 1), which is blue, and target (1, 1)
  // falls left of the content. Half of alpha 255 is 127.5, hence 128 with a tolerance of 1.
  shifted.draw(*source, rt::Matrix(1, 0, 0, 1, 4, 0), &half);
  EXPECT_EQ(shifted.getPixel32(1, 1), 0u);
  expectNear(at(shifted, 5, 1), {128, 0, 0, 255}, 1, "draw matrix and colour transform");
}

TEST_F(RenderTest, DrawIntoTheBitmapItShowsReadsAConsistentCopy) {
  auto pixels = std::make_shared<BitmapData>(8, 8, true, 0);
  pixels->fillRect({0, 0, 4, 8}, 0xFFFF0000);
  auto bmp = std::make_shared<rt::Bitmap>(pixels);
  // The bitmap is source and target at once. Shifted by 4, its red left half lands on columns 4 to
  // 7: column 6 comes from column 2, and column 1 is not painted over.
  pixels->draw(*bmp, rt::Matrix(1, 0, 0, 1, 4, 0));
  expectNear(at(*pixels, 6, 3), {255, 255, 0, 0}, 0, "copied half");
  expectNear(at(*pixels, 1, 3), {255, 255, 0, 0}, 0, "original half");
}

TEST_F(RenderTest, AnObjectScaledToNothingDoesNotStopTheFrame) {
  auto stage = std::make_shared<rt::Stage>();
  stage->setStageSize(10, 10);
  auto flat = stage->addChild(rectShape(0, 0, 10, 10, 0x00FF00));
  flat->setScaleX(0);
  auto bmp = stage->addChild(std::make_shared<rt::Bitmap>(std::make_shared<BitmapData>(2, 2)));
  bmp->setScaleY(0);
  // Added last and covering the whole stage. A scale of 0 gives a matrix without an inverse, which
  // cairo treats as an error that stops later drawing in the same context, so blue appears only if
  // the flat objects before it left the context usable.
  stage->addChild(rectShape(0, 0, 10, 10, 0x0000FF));
  rt::Renderer r;
  r.render(*stage);
  expectNear(at(*r.snapshot(), 5, 5), {255, 0, 0, 255}, 0, "sibling after a flat object");
}

TEST_F(RenderTest, VisibleAreaWiderThanTheStageKeepsTheLogicalOrigin) {
  auto stage = std::make_shared<rt::Stage>();
  stage->addChild(rectShape(0, 0, 10, 10, 0xFF0000));
  rt::Renderer r;
  // The area starts at stage x -40, so frame x is stage x + 40: frame 45 shows stage 5, and frame
  // 5 shows stage -35, outside the red square.
  const rt::RenderedFrame& f = r.render(*stage, rt::Rectangle(-40, 0, 720, 1120));
  EXPECT_EQ(f.width, 720);
  EXPECT_EQ(f.height, 1120);
  auto shot = r.snapshot();
  expectNear(at(*shot, 45, 5), {255, 255, 0, 0}, 0, "stage (5,5)");
  expectNear(at(*shot, 5, 5), {255, 255, 255, 255}, 0, "margin left of the stage");
  // Twice the resolution.
  r.render(*stage, rt::Rectangle(0, 0, 20, 20), 2.0);
  EXPECT_EQ(r.frame().width, 40);
  // At scale 2, frame pixel 19 lies at about stage 9.75, just inside the square that ends at 10.
  // At scale 1 it would show the white background.
  expectNear(at(*r.snapshot(), 19, 19), {255, 255, 0, 0}, 0, "scaled");
  // A broken visible area falls back to the stage.
  r.render(*stage, rt::Rectangle(0, 0, -5, std::nan("")));
  // No stage size was set in this test, so 640 is the default width of a Stage.
  EXPECT_EQ(r.frame().width, 640);
}

// A frame whose stage shows nothing new is not drawn again, and what changed while hidden shows
// as soon as it is shown.
TEST_F(RenderTest, AnUnchangedStageIsNotDrawnAgainAndAChangeWhileHiddenShowsWhenShown) {
  auto stage = std::make_shared<rt::Stage>();
  stage->setStageSize(40, 20);
  auto panel = stage->addChild(std::make_shared<rt::Sprite>());
  auto box =
      std::dynamic_pointer_cast<rt::Shape>(panel->addChild(rectShape(0, 0, 10, 10, 0xFF0000)));
  auto hiddenBox =
      std::dynamic_pointer_cast<rt::Shape>(panel->addChild(rectShape(0, 0, 10, 10, 0x00FF00)));
  hiddenBox->setX(20);
  hiddenBox->setVisible(false);
  rt::Renderer r;
  // Takes a new snapshot on each call, so it reads the latest frame and not the one current when
  // the lambda was made.
  auto pixel = [&](int x, int y) { return at(*r.snapshot(), x, y); };
  r.render(*stage);
  EXPECT_EQ(r.framesDrawn(), 1u);
  r.render(*stage);
  hiddenBox->setX(22);  // a hidden object moved: nothing shows
  r.render(*stage);
  EXPECT_EQ(r.framesDrawn(), 1u);

  // Hiding the panel changes what is seen, so this costs a frame, unlike the move of the hidden
  // box above.
  panel->setVisible(false);
  r.render(*stage);
  EXPECT_EQ(r.framesDrawn(), 2u);
  expectNear(pixel(5, 5), {255, 255, 255, 255}, 0, "hidden panel");
  box->graphics().clear();  // changes under the hidden panel
  box->graphics().beginFill(0x0000FF);
  box->graphics().drawRect(0, 0, 10, 10);
  // Visible in itself, yet still under a hidden panel: the count has to stay at 2 until the panel
  // is shown.
  hiddenBox->setVisible(true);
  r.render(*stage);
  EXPECT_EQ(r.framesDrawn(), 2u);
  panel->setVisible(true);
  r.render(*stage);
  EXPECT_EQ(r.framesDrawn(), 3u);
  expectNear(pixel(5, 5), {255, 0, 0, 255}, 0, "box drawn anew while hidden");
  // The box was moved to 22 while hidden, so it covers x 22 to 32. Seeing it here also shows that
  // the earlier move was not lost.
  expectNear(pixel(25, 5), {255, 0, 255, 0}, 0, "box shown while its panel was hidden");

  // Another area or background is another frame.
  r.render(*stage, rt::Rectangle(0, 0, 20, 20));
  r.setBackgroundColor(0x000000);
  r.render(*stage, rt::Rectangle(0, 0, 20, 20));
  // The smaller area makes the fourth frame. The black background makes the fifth, though the
  // stage and the area are the same.
  EXPECT_EQ(r.framesDrawn(), 5u);
}

TEST_F(RenderTest, TextDrawsInsideItsBoxInItsColour) {
  auto tf = std::make_shared<rt::TextField>();
  tf->setDefaultTextFormat(rt::TextFormat(std::nullopt, 20.0, 0x0000FF));
  tf->setText("点击开始");
  tf->setWidth(60);  // narrower than the text: the box clips it
  tf->setHeight(40);
  BitmapData out(120, 60, true, 0);
  out.draw(*tf);
  int ink = 0, outside = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 120; ++x) {
      Argb p = at(out, x, y);
      if (p.a == 0) continue;
      // Counts even faint pixels, so a smoothed glyph edge leaking past the 60 x 40 box fails the
      // test. The target is larger than the box to leave room for such a leak.
      if (x >= 60 || y >= 40)
        ++outside;
      else if (p.a > 200) {
        // Only nearly opaque pixels have their colour checked, since fainter ones lose precision
        // when the premultiplied channels are divided by a small alpha.
        ++ink;
        EXPECT_EQ(p.r, 0);
        EXPECT_EQ(p.b, 255);
      }
    }
  }
  EXPECT_GT(ink, 50);
  EXPECT_EQ(outside, 0);
  // The font, not the fallback estimate, measures: CJK advances are one em each.
  EXPECT_NEAR(tf->textWidth(), 80, 4);
}

TEST_F(RenderTest, SameTreeGivesTheSamePngBytes) {
  auto build = [] {
    auto stage = std::make_shared<rt::Stage>();
    stage->setStageSize(200, 100);
    auto s = stage->addChild(rectShape(10, 10, 80, 40, 0x336699));
    s->setRotation(12.5);
    auto tf = stage->addChild(std::make_shared<rt::TextField>());
    tf->setText("开始 Start");
    tf->setX(90);
    tf->setY(50);
    return stage;
  };
  // Two separate trees and two renderers, so equal bytes cannot come from a shared stage or frame.
  auto a = build(), b = build();
  rt::Renderer ra, rb;
  ra.render(*a);
  rb.render(*b);
  std::vector<uint8_t> pa = ra.encodePng(), pb = rb.encodePng();
  ASSERT_FALSE(pa.empty());
  EXPECT_EQ(pa, pb);
  // The stage has not changed since its first render, so the frame already held must still encode
  // to the same bytes.
  ra.render(*a);
  EXPECT_EQ(ra.encodePng(), pa);
}

TEST(Png, RoundTripKeepsPixels) {
  BitmapData src(5, 3, true, 0);
  // Covers opaque, partly transparent and empty pixels, down to alpha 1, where a premultiplied
  // channel can only be 0 or 1.
  const uint32_t colours[] = {0xFF000000, 0xFFFFFFFF, 0x80FF0000, 0x4000FF00,
                              0x00000000, 0xFF123456, 0xC0ABCDEF, 0x01FFFFFF};
  for (int i = 0; i < 15; ++i) src.setPixel32(i % 5, i / 5, colours[i % 8]);
  std::vector<uint8_t> png = rt::encodePng(src);
  ASSERT_GT(png.size(), 8u);
  std::string error;
  auto back = rt::decodePng(png.data(), png.size(), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width(), 5);
  EXPECT_EQ(back->height(), 3);
  EXPECT_TRUE(back->transparent());
  // Compares the stored words instead of getPixel32, whose division by alpha could hide or add
  // rounding. Index i matches the x and y set above because rows of 5 follow each other without
  // padding.
  for (int i = 0; i < 15; ++i) {
    // The premultiplied words survive exactly.
    EXPECT_EQ(back->pixels()[i], src.pixels()[i]) << "pixel " << i;
  }

  // An opaque bitmap has to come back marked as opaque, not as a transparent one whose alphas
  // happen to be 255.
  BitmapData opaque(2, 2, false, 0xFF204060);
  auto png2 = rt::encodePng(opaque);
  auto back2 = rt::decodePng(png2.data(), png2.size());
  ASSERT_TRUE(back2);
  EXPECT_FALSE(back2->transparent());
  EXPECT_EQ(back2->getPixel32(1, 1), 0xFF204060u);
}

TEST(Png, BadInputIsAnErrorNotACrash) {
  BitmapData src(4, 4, true, 0xFF00FF00);
  std::vector<uint8_t> good = rt::encodePng(src);
  std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
  std::vector<uint8_t> huge = good;
  // IHDR width 100000.
  huge[16] = 0;
  // The width follows the 8-byte signature, the chunk's length and its type, 4 bytes each, so it
  // fills bytes 16 to 19, highest first: 0x000186A0 is 100000.
  huge[17] = 0x01;
  huge[18] = 0x86;
  huge[19] = 0xA0;
  const std::vector<uint8_t> garbage = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                        14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
  struct Row {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  for (const Row& row : {Row{"empty", {}}, Row{"garbage", garbage}, Row{"truncated", truncated},
                         Row{"too large", huge}}) {
    std::string error;
    // The empty row passes length 0 with a data pointer that may be null, so the decoder must
    // refuse it without reading.
    EXPECT_EQ(rt::decodePng(row.bytes.data(), row.bytes.size(), &error), nullptr) << row.name;
    EXPECT_FALSE(error.empty()) << row.name;
  }
  std::string error;
  EXPECT_EQ(rt::readPng("/nonexistent/x.png", &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/x.png"), std::string::npos);
  // The error string still holds the text from readPng, but that path has no "dir" in it, so the
  // next check passes only if writePng sets its own message.
  EXPECT_FALSE(rt::writePng("/nonexistent/dir/x.png", src, &error));
  EXPECT_NE(error.find("/nonexistent/dir/x.png"), std::string::npos);
}

}  // namespace
