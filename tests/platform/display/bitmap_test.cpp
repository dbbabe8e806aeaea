/*
 * Checks the pixel rules of BitmapData, how Bitmaps share it, the draw hook, and the symbol
 * library that makes display objects from definitions. Callers pass and read straight ARGB, while
 * the stored words are premultiplied. The symbol library and the draw hook are global, so the
 * library tests clear it at both ends and the hook test takes its hook out again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Display.h"

namespace {

TEST(BitmapDataPixels, StraightInPremultipliedStored) {
  rt::BitmapData bd(4, 3, true, 0x00000000);
  // Four pixels of four bytes each make a row of 16 bytes.
  EXPECT_EQ(bd.stride(), 16);
  bd.setPixel32(1, 1, 0x80FF0000);
  // Row 1 of a bitmap four words wide, column 1. Red 0xFF times alpha 0x80 / 0xFF is stored as
  // 0x80, and dividing by alpha on reading brings back 0xFF.
  EXPECT_EQ(bd.pixels()[1 * 4 + 1], 0x80800000u);  // premultiplied, cairo's layout
  EXPECT_EQ(bd.getPixel32(1, 1), 0x80FF0000u);
  EXPECT_EQ(bd.getPixel32(-1, 0), 0u);
  EXPECT_EQ(bd.getPixel32(4, 0), 0u);
  bd.setPixel32(99, 99, 0xFFFFFFFF);  // outside: ignored

  // Without transparency the alpha byte passed in is replaced by 0xFF, both in the initial fill
  // and in setPixel32.
  rt::BitmapData opaque(2, 2, false, 0x00123456);
  EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF123456u);
  opaque.setPixel32(0, 0, 0x00ABCDEF);
  EXPECT_EQ(opaque.getPixel32(0, 0), 0xFFABCDEFu);

  EXPECT_THROW(rt::BitmapData(0, 5), std::invalid_argument);
  EXPECT_THROW(rt::BitmapData(5, 100000), std::invalid_argument);
}

TEST(BitmapDataPixels, FillCopyCloneDispose) {
  rt::BitmapData src(4, 4, true, 0xFF0000FF);
  // The rectangle reaches from 2 to 12 on both axes, of which only columns and rows 2 and 3 exist.
  src.fillRect({2, 2, 10, 10}, 0xFF00FF00);  // clipped to the bitmap
  EXPECT_EQ(src.getPixel32(3, 3), 0xFF00FF00u);
  EXPECT_EQ(src.getPixel32(1, 1), 0xFF0000FFu);

  rt::BitmapData dst(4, 4, true, 0);
  // A source pixel (x, y) lands on (x - 2, y + 1). Target (3, 3) would need source column 5, which
  // does not exist, so it keeps its 0.
  dst.copyPixels(src, {1, 1, 3, 3}, {-1, 2});    // partly outside on both ends
  EXPECT_EQ(dst.getPixel32(0, 2), 0xFF0000FFu);  // from src (2,1)... clipped start
  EXPECT_EQ(dst.getPixel32(1, 3), 0xFF00FF00u);  // from src (3,2)
  EXPECT_EQ(dst.getPixel32(3, 3), 0u);

  rt::BitmapData half(1, 1, true, 0x80FFFFFF);
  rt::BitmapData base(1, 1, true, 0xFF000000);
  // The last argument asks for blending. White at alpha 0x80 over opaque black gives about 128 in
  // each colour, and alpha stays 0xFF.
  base.copyPixels(half, half.rect(), {0, 0}, true);
  uint32_t merged = base.getPixel32(0, 0);
  EXPECT_EQ(merged >> 24, 0xFFu);
  EXPECT_NEAR(double((merged >> 16) & 0xFF), 128, 1);

  auto c = src.clone();
  // Changing the source after cloning shows that the clone has pixels of its own.
  src.setPixel32(0, 0, 0);
  EXPECT_EQ(c->getPixel32(0, 0), 0xFF0000FFu);
  uint64_t v = src.version();
  src.dispose();
  // Disposing counts as a change of content, so a holder that compares versions can notice it.
  EXPECT_GT(src.version(), v);
  EXPECT_EQ(src.data(), nullptr);
  EXPECT_EQ(src.getPixel32(3, 3), 0u);
  // NaN and huge coordinates have to be survived; nothing is asserted about the pixels.
  dst.copyPixels(*c, {std::nan(""), 1e300, -1e300, 2}, {1e200, std::nan("")});
  src.fillRect({0, 0, 4, 4}, 0xFFFFFFFF);  // no-op, no crash
  dst.copyPixels(src, {0, 0, 4, 4}, {0, 0});
}

TEST(BitmapDataPixels, SharedByBitmapsAndDrawGoesThroughTheHook) {
  auto bd = std::make_shared<rt::BitmapData>(8, 8);
  auto b1 = std::make_shared<rt::Bitmap>(bd);
  auto b2 = std::make_shared<rt::Bitmap>(bd, "auto", true);
  bd->setPixel32(0, 0, 0xFF112233);
  EXPECT_EQ(b1->bitmapData()->getPixel32(0, 0), b2->bitmapData()->getPixel32(0, 0));
  EXPECT_EQ(b2->getBounds(), rt::Rectangle(0, 0, 8, 8));
  EXPECT_TRUE(b2->smoothing());

  auto hidden = std::make_shared<rt::Sprite>();
  // The source is hidden on purpose: drawing it directly still reaches the hook.
  hidden->setVisible(false);
  const rt::DisplayObject* drawn = nullptr;
  rt::Matrix seen;
  rt::setBitmapDrawHook([&](rt::BitmapData& target, const rt::DisplayObject& src,
                            const rt::Matrix& m, const rt::ColorTransform*, const rt::Rectangle*,
                            bool) {
    drawn = &src;
    seen = m;
    target.setPixel32(1, 1, 0xFFFFFFFF);
  });
  rt::Matrix m;
  m.translate(3, 4);
  bd->draw(*hidden, m);
  // The hook captures locals of this test by reference, so it must be gone before they are.
  rt::setBitmapDrawHook(nullptr);
  EXPECT_EQ(drawn, hidden.get());
  EXPECT_EQ(seen, m);
  EXPECT_EQ(bd->getPixel32(1, 1), 0xFFFFFFFFu);
  bd->draw(*hidden);  // no hook: nothing happens
}

TEST(Symbols, ShapesBitmapsAndCaptions) {
  rt::symbols().clear();
  rt::ShapeDefinition plain;
  plain.name = "Plain";
  plain.graphics.beginFill(0);
  plain.graphics.drawRect(0, 0, 5, 5);
  rt::symbols().addShape(plain);
  rt::ShapeDefinition button = plain;
  button.name = "Btn";
  rt::TextSpec cap;
  cap.text = "开始";
  cap.name = "caption";
  // A text in the definition makes the symbol a Sprite with a named TextField child, where the
  // plain one comes out as a Shape.
  button.texts = {cap};
  rt::symbols().addShape(button);
  int made = 0;
  rt::BitmapDefinition pic;
  pic.name = "Pic";
  // Counts its runs: two instances share one BitmapData, so the pixels are made once.
  pic.make = [&] {
    ++made;
    return std::make_shared<rt::BitmapData>(3, 2);
  };
  rt::symbols().addBitmap(pic);

  EXPECT_TRUE(rt::symbols().instantiateAs<rt::Shape>("Plain"));
  auto btn = rt::symbols().instantiateAs<rt::Sprite>("Btn");
  ASSERT_TRUE(btn);
  EXPECT_EQ(btn->className(), "Btn");
  auto caption = std::dynamic_pointer_cast<rt::TextField>(btn->getChildByName("caption"));
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->text(), "开始");
  auto p1 = rt::symbols().instantiateAs<rt::Bitmap>("Pic");
  auto p2 = rt::symbols().instantiateAs<rt::Bitmap>("Pic");
  ASSERT_TRUE(p1 && p2);
  EXPECT_EQ(p1->bitmapData(), p2->bitmapData());
  EXPECT_EQ(made, 1);
  rt::symbols().clear();
}

// A bitmap the library can make again lets its pixels go once nothing shows it, and is made
// anew (the same pixels) when next asked for; pixels it could not make again stay.
TEST(Symbols, UnusedBitmapsThatCanBeMadeAgainLetTheirPixelsGo) {
  rt::symbols().clear();
  int made = 0;
  rt::BitmapDefinition painted;
  painted.name = "Painted";
  painted.make = [&] {
    ++made;
    return std::make_shared<rt::BitmapData>(3, 2, false, 0x00336699);
  };
  rt::symbols().addBitmap(painted);
  rt::BitmapDefinition decoded;
  decoded.name = "Decoded";
  // Has pixels but no make function, so the library could not bring them back after a release.
  decoded.data = std::make_shared<rt::BitmapData>(2, 2);
  rt::symbols().addBitmap(decoded);

  auto shown = rt::symbols().instantiateAs<rt::Bitmap>("Painted");
  ASSERT_TRUE(shown);
  EXPECT_EQ(rt::symbols().releaseUnusedBitmaps(), 0) << "shown, and one that cannot be made";
  EXPECT_EQ(rt::symbols().instantiateAs<rt::Bitmap>("Painted")->bitmapData(), shown->bitmapData());
  EXPECT_EQ(made, 1);

  // Drops the last Bitmap that shows the pixels; the temporary one made above ended with its own
  // statement.
  shown.reset();
  EXPECT_EQ(rt::symbols().releaseUnusedBitmaps(), 1);
  EXPECT_FALSE(rt::symbols().bitmap("Painted")->data);
  EXPECT_TRUE(rt::symbols().bitmap("Decoded")->data);
  auto again = rt::symbols().instantiateAs<rt::Bitmap>("Painted");
  EXPECT_EQ(made, 2);
  EXPECT_EQ(again->bitmapData()->getPixel32(2, 1), 0xFF336699u);
  rt::symbols().clear();
}

}  // namespace
