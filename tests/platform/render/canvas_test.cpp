#include "platform/display/Canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/MemoryRelease.h"
#include "platform/display/Display.h"
#include "platform/render/CairoCanvas.h"
#include "platform/render/RasterCache.h"
#include "platform/render/Renderer.h"

namespace {

using rt::Rectangle;

// Opaque white, the colour expected wherever the stage has nothing drawn on it.
constexpr uint32_t kBack = 0xFFFFFFFF;

// Copies row by row, since a row may be longer in memory than width * 4 bytes and its padding must
// not enter the comparison. Being a copy, the result stays valid while the renderer draws further
// frames.
std::vector<uint8_t> bytesOf(const rt::RenderedFrame& f) {
  std::vector<uint8_t> out;
  for (int y = 0; y < f.height; ++y)
    out.insert(out.end(), f.pixels + y * f.stride, f.pixels + y * f.stride + f.width * 4);
  return out;
}

// memcpy reads the four bytes without relying on alignment. The coordinates are not checked, so
// they must lie inside the frame.
uint32_t pixelAt(const rt::RenderedFrame& f, int x, int y) {
  uint32_t p;
  std::memcpy(&p, f.pixels + y * f.stride + x * 4, 4);
  return p;
}

std::shared_ptr<rt::Shape> rect(double x, double y, double w, double h, uint32_t rgb,
                                double alpha = 1) {
  auto s = std::make_shared<rt::Shape>();
  s->graphics().beginFill(rgb, alpha);
  s->graphics().drawRect(x, y, w, h);
  s->graphics().endFill();
  return s;
}

std::shared_ptr<rt::TextField> label(const std::string& text, uint32_t rgb) {
  auto t = std::make_shared<rt::TextField>();
  t->setDefaultTextFormat(rt::TextFormat(std::nullopt, 14.0, rgb, true));
  t->setText(text);
  t->setAutoSize(rt::TextFieldAutoSize::Left);
  return t;
}

// A type of its own, as a page-turn book or a web view would be: a picture shown through a
// rectangle under its own turn, its drawing, then its children. Nothing of the renderer knows it.
class Card : public rt::Sprite {
 public:
  // Must be set before the card is drawn or measured, as both use it without a null check.
  std::shared_ptr<rt::BitmapData> picture;
  // A plain field: assigning it tells nobody, so the caller must follow with markChanged().
  double turn = 0;  // degrees
  Rectangle window{0, 0, 20, 10};

  void draw(rt::Canvas& c) const override {
    {
      // Restores the canvas at the end of the block, so the turn and the clip apply to the picture
      // but not to the children drawn after it.
      rt::Canvas::Saved s(c);
      c.transform(rt::Matrix::compose(1, 1, turn, 0, 0));
      // Set after the turn, so the window is turned together with the picture. Clipping first
      // would leave the window upright.
      c.clipRect(window);
      c.drawBitmap(*picture, false);
    }
    rt::Sprite::draw(c);
  }
  Rectangle contentBounds(bool strokes) const override {
    return rt::Sprite::contentBounds(strokes).unite(picture->rect());
  }
};

// A type that draws its whole subtree through one raster kept under its change mark.
class Plaque : public rt::Sprite {
 public:
  void draw(rt::Canvas& c) const override {
    // The callback draws the subtree when no raster fits the current mark. This is right only if a
    // change in any descendant also changes this sprite's mark, which the CachedSubtree cases
    // below check.
    c.cached(changeMark(), getBounds(), [&] { rt::Sprite::draw(c); });
  }
};

class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::installRenderHooks();
    stage = std::make_shared<rt::Stage>();
    stage->setStageSize(64, 48);
  }
  // Puts the process-wide switch back even when a test ends early, so that later tests do not run
  // on the slower path by accident.
  void TearDown() override { rt::render_detail::setDirectCompositing(true); }
  std::shared_ptr<rt::Stage> stage;
  rt::Renderer renderer;
};

TEST_F(CanvasTest, ANewTypeDrawsItselfWithClipsTransformsAndChildren) {
  auto card = std::make_shared<Card>();
  card->picture = std::make_shared<rt::BitmapData>(40, 30, false, 0xFF2050A0);
  card->addChild(rect(30, 20, 6, 6, 0x00C000));
  card->setX(8);
  card->setY(4);
  stage->addChild(card);

  const rt::RenderedFrame& f = renderer.render(*stage);
  EXPECT_EQ(pixelAt(f, 8 + 5, 4 + 5), 0xFF2050A0u) << "inside the window";
  EXPECT_EQ(pixelAt(f, 8 + 25, 4 + 5), kBack) << "right of the window";
  EXPECT_EQ(pixelAt(f, 8 + 5, 4 + 15), kBack) << "below the window";
  // The child covers 30 to 36 by 20 to 26 in the card's own space, well outside the 20 by 10
  // window, so it is visible only if the clip has ended.
  EXPECT_EQ(pixelAt(f, 8 + 33, 4 + 23), 0xFF00C000u) << "its child, above the picture";

  // Turned, the window turns with the picture: a point of the old window's corner that the
  // turned window leaves shows the stage.
  card->turn = 30;
  card->markChanged();
  const rt::RenderedFrame& g = renderer.render(*stage);
  // Turning (18, 1) back by 30 degrees gives about (16.1, -8.1), above the window. The next point,
  // (6, 8), goes back to about (9.2, 3.9), which is inside.
  EXPECT_EQ(pixelAt(g, 8 + 18, 4 + 1), kBack);
  EXPECT_EQ(pixelAt(g, 8 + 6, 4 + 8), 0xFF2050A0u);

  // BitmapData.draw of the hidden card ignores its own placement and visibility.
  card->setVisible(false);
  rt::BitmapData bd(64, 48, false, kBack);
  bd.draw(*card);
  // The coordinates no longer include the card's offset of (8, 4).
  EXPECT_EQ(bd.getPixel32(6, 8), 0xFF2050A0u);
  EXPECT_EQ(bd.getPixel32(33, 23), 0xFF00C000u);
}

// Any look change shows on the next frame: what the cache holds never changes the output.
struct Change {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::function<void(rt::Stage&)> build;
  std::function<void(rt::Stage&)> change;
};

class LookChanges : public CanvasTest, public ::testing::WithParamInterface<Change> {};

// Looks at direct children only and returns the first of the wanted type, or null. Callers use the
// result unchecked, so the scene must contain such a child.
template <class T>
std::shared_ptr<T> first(rt::DisplayObjectContainer& c) {
  for (const auto& ch : c.children())
    if (auto t = std::dynamic_pointer_cast<T>(ch)) return t;
  return nullptr;
}

TEST_P(LookChanges, TheNextFrameIsWhatANewDrawingGives) {
  GetParam().build(*stage);
  std::vector<uint8_t> before = bytesOf(renderer.render(*stage));
  renderer.render(*stage);  // the rasters are in the cache
  GetParam().change(*stage);
  std::vector<uint8_t> after = bytesOf(renderer.render(*stage));
  // Emptying the cache forces the third picture to be drawn anew from the current objects. If the
  // second picture reused an outdated raster, the two differ.
  rt::render_detail::RasterCache::instance().clear();
  std::vector<uint8_t> fresh = bytesOf(renderer.render(*stage));
  // Guards against an edit with no visible effect, for which the comparison below would pass
  // without proving anything.
  EXPECT_NE(before, fresh) << "the change shows at all";
  EXPECT_EQ(after, fresh);
}

void buildText(rt::Stage& s) {
  auto t = s.addChild(label("花园", 0x204020));
  t->setBackgroundColor(0xFFE8A0);  // shows once the background is on
  t->setX(4.3);
  t->setY(6);
}

// Holds one child of each kind, so looking up by type is unambiguous. addChild() returns the
// child, so the chained setX() and setY() place the child and not the plaque.
void buildPlaque(rt::Stage& s) {
  auto p = s.addChild(std::make_shared<Plaque>());
  p->addChild(rect(0, 0, 30, 20, 0xE0A040));
  auto dot = std::make_shared<rt::BitmapData>(4, 4, false, 0xFF000080);
  p->addChild(std::make_shared<rt::Bitmap>(dot))->setX(10);
  p->addChild(label("叶", 0xFFFFFF))->setY(2);
  p->setX(7.25);
  p->setY(5);
}

std::shared_ptr<Plaque> plaqueOf(rt::Stage& s) {
  return first<Plaque>(s);
}

INSTANTIATE_TEST_SUITE_P(
    Rasters, LookChanges,
    ::testing::Values(
        Change{"ShapeRedrawnInTheSameBounds",
               [](rt::Stage& s) { s.addChild(rect(3, 3, 20, 20, 0xC03030))->setX(0.5); },
               [](rt::Stage& s) {
                 // The new drawing has the same bounds as the old one, so a cache that compared
                 // only bounds would show the old colour.
                 auto g = first<rt::Shape>(s);
                 g->graphics().clear();
                 g->graphics().beginFill(0x3030C0);
                 g->graphics().drawRect(3, 3, 20, 20);
               }},
        Change{"ShapeGainsALine", [](rt::Stage& s) { s.addChild(rect(3, 3, 20, 20, 0xC03030)); },
               [](rt::Stage& s) {
                 auto g = first<rt::Shape>(s);
                 g->graphics().lineStyle(2, 0x000000);
                 g->graphics().moveTo(3, 3);
                 g->graphics().lineTo(23, 23);
               }},
        Change{"TextOfTheSameLength", buildText,
               [](rt::Stage& s) { first<rt::TextField>(s)->setText("叶子"); }},
        Change{"TextColour", buildText,
               [](rt::Stage& s) {
                 first<rt::TextField>(s)->setTextFormat(
                     rt::TextFormat(std::nullopt, std::nullopt, 0xC00000));
               }},
        Change{"TextBackground", buildText,
               [](rt::Stage& s) { first<rt::TextField>(s)->setBackground(true); }},
        Change{"TextBorder", buildText,
               [](rt::Stage& s) { first<rt::TextField>(s)->setBorder(true); }},
        Change{"TextBoxNarrower", buildText,
               [](rt::Stage& s) {
                 auto t = first<rt::TextField>(s);
                 // Automatic sizing is turned off first, so that the width set next is not fitted
                 // to the text again.
                 t->setAutoSize(rt::TextFieldAutoSize::None);
                 t->setWidth(12);
               }},
        Change{"CachedSubtreeBitmapPixels", buildPlaque,
               [](rt::Stage& s) {
                 auto b = first<rt::Bitmap>(*plaqueOf(s));
                 // The edit goes to the pixel data and not to a display object, yet it has to
                 // reach the plaque's mark through the bitmap that shows it.
                 b->bitmapData()->fillRect({0, 0, 2, 2}, 0xFFFFFF00);
               }},
        Change{"CachedSubtreeChildMoved", buildPlaque,
               [](rt::Stage& s) { first<rt::Shape>(*plaqueOf(s))->setX(3); }},
        Change{"CachedSubtreeChildRemoved", buildPlaque,
               [](rt::Stage& s) {
                 auto p = plaqueOf(s);
                 p->removeChild(first<rt::TextField>(*p));
               }},
        Change{"CachedSubtreeTextInside", buildPlaque,
               [](rt::Stage& s) { first<rt::TextField>(*plaqueOf(s))->setText("花"); }}),
    [](const ::testing::TestParamInfo<Change>& i) { return std::string(i.param.name); });

// Instances of one symbol share their rasters, one per quarter-pixel phase; rasters of
// looks no longer drawn go after a while.
TEST_F(CanvasTest, InstancesShareRastersAndUnusedOnesGo) {
  rt::ShapeDefinition def;
  def.name = "CanvasTestLeaf";
  def.graphics.beginFill(0x40A040, 0.8);
  def.graphics.drawEllipse(0, 0, 6, 4);
  rt::symbols().addShape(def);
  auto& cache = rt::render_detail::RasterCache::instance();
  cache.clear();
  auto group = stage->addChild(std::make_shared<rt::Sprite>());
  for (int i = 0; i < 40; ++i) {
    auto leaf = group->addChild(rt::symbols().instantiate("CanvasTestLeaf"));
    leaf->setX((i % 8) * 8 + (i % 4) * 0.25);  // four phases
    leaf->setY((i / 8) * 8);
  }
  renderer.render(*stage);
  EXPECT_EQ(cache.rasters(), 4u);

  stage->removeChild(group);
  // Frames that show something new each (an unchanged stage is not drawn again).
  auto mover = stage->addChild(std::make_shared<rt::Sprite>());
  for (uint64_t i = 0; i < 2 * rt::render_detail::RasterCache::kKeepFrames; ++i) {
    mover->setX(static_cast<double>(i + 1));
    renderer.render(*stage);
  }
  EXPECT_EQ(renderer.framesDrawn(), 1 + 2 * rt::render_detail::RasterCache::kKeepFrames);
  EXPECT_EQ(cache.rasters(), 0u);

  // Without frames (a headless run), drawings into bitmaps age them too.
  rt::BitmapData into(8, 8);
  into.draw(*group);
  EXPECT_GT(cache.rasters(), 0u);
  rt::Sprite nothing;
  for (uint64_t i = 0; i < 2 * rt::render_detail::RasterCache::kKeepPasses; ++i) into.draw(nothing);
  EXPECT_EQ(cache.rasters(), 0u);
}

// A full cache makes room from what the frame being drawn has not used, keeping what it has.
TEST_F(CanvasTest, AFullCacheDropsWhatTheFrameHasNotUsedFirst) {
  auto& cache = rt::render_detail::RasterCache::instance();
  cache.clear();
  auto big = [&](uint32_t rgb) {
    auto s = std::make_shared<rt::Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(0, 0, 600, 600);
    return s;
  };
  std::vector<std::shared_ptr<rt::Shape>> shapes;
  shapes.push_back(big(0x010000));
  stage->addChild(shapes[0]);
  renderer.render(*stage);
  const size_t each = cache.bytes();
  ASSERT_GT(each, 0u);
  // As many as the cache holds, in one frame.
  const size_t fit = rt::render_detail::RasterCache::kMaxBytes / each;
  for (size_t i = 1; i < fit; ++i) shapes.push_back(big(0x010000 + static_cast<uint32_t>(i)));
  for (size_t i = 1; i < fit; ++i) stage->addChild(shapes[i]);
  renderer.render(*stage);
  ASSERT_EQ(cache.rasters(), fit);
  // The next frame shows the first one and two new ones: the others make room.
  stage->removeChildren();
  stage->addChild(shapes[0]);
  stage->addChild(big(0x020000));
  stage->addChild(big(0x030000));
  renderer.render(*stage);
  EXPECT_EQ(cache.rasters(), 3u);
}

// Memory let go (at a screen change) takes every kept raster and the pixels of painted library
// bitmaps nothing shows.
TEST_F(CanvasTest, ReleasedMemoryTakesTheRastersAndUnshownPaintedBitmaps) {
  auto& cache = rt::render_detail::RasterCache::instance();
  rt::BitmapDefinition def;
  def.name = "CanvasTestPainted";
  def.make = [] { return std::make_shared<rt::BitmapData>(4, 4, false, 0x00A0C0E0); };
  rt::symbols().addBitmap(def);
  stage->addChild(rect(3, 3, 20, 20, 0xC03030));
  auto shown = stage->addChild(rt::symbols().instantiate("CanvasTestPainted"));
  renderer.render(*stage);
  ASSERT_GT(cache.bytes(), 0u);
  rt::releaseMemory();
  EXPECT_EQ(cache.bytes(), 0u);
  EXPECT_TRUE(rt::symbols().bitmap("CanvasTestPainted")->data) << "still shown";
  stage->removeChild(shown);
  shown.reset();
  rt::releaseMemory();
  EXPECT_FALSE(rt::symbols().bitmap("CanvasTestPainted")->data);
}

// A look drawn wholly outside the frame (a side piece beyond the stage's edge) keeps only its
// place, not its pixels; when it moves in, it shows as a fresh drawing does.
TEST_F(CanvasTest, ALookOutsideTheFrameKeepsNoPixels) {
  auto& cache = rt::render_detail::RasterCache::instance();
  cache.clear();
  // Its right edge on the stage's left edge: the culling margin for smoothed edges reaches it.
  auto side = stage->addChild(rect(-40, 0, 40, 48, 0x2D6A4F));
  renderer.render(*stage);
  const std::vector<uint8_t> without = [&] {
    rt::Stage empty;
    empty.setStageSize(64, 48);
    rt::Renderer r;
    return bytesOf(r.render(empty));
  }();
  EXPECT_EQ(bytesOf(renderer.frame()), without);
  EXPECT_EQ(cache.bytes(), 0u);

  side->setX(20);
  const std::vector<uint8_t> shown = bytesOf(renderer.render(*stage));
  EXPECT_GT(cache.bytes(), 0u);
  EXPECT_EQ(pixelAt(renderer.frame(), 10, 10), 0xFF2D6A4Fu);
  cache.clear();
  rt::Renderer fresh;
  EXPECT_EQ(bytesOf(fresh.render(*stage)), shown);
}

// Rasters copied in by pixman directly give the bytes cairo gives, at every alpha, at the
// stage's edges and inside a whole-pixel clip.
class DirectCompositing : public CanvasTest, public ::testing::WithParamInterface<double> {};

TEST_P(DirectCompositing, GivesTheBytesCairoGives) {
  const double alpha = GetParam();
  auto back = stage->addChild(std::make_shared<rt::Shape>());
  // A gradient that turns partly transparent gives the shapes above it many different colours to
  // blend with.
  rt::GradientFill g;
  g.stops = {{0x102030, 1, 0}, {0xF0E0D0, 0.5, 1}};
  g.x1 = 64;
  back->graphics().beginGradientFill(g);
  back->graphics().drawRect(0, 0, 64, 48);
  for (int i = 0; i < 6; ++i) {
    // Six translucent shapes run diagonally across the stage. The first starts at (-6, -4) and the
    // last at (60.25, 43.5), so they cross its edges, and the steps of 13.25 cover all four
    // quarter-pixel phases.
    auto s = stage->addChild(rect(0, 0, 18, 14, 0x30A0C0 + i * 0x101010, 0.3 + 0.1 * i));
    s->setX(-6 + i * 13.25);
    s->setY(-4 + i * 9.5);
    s->setAlpha(alpha);
  }
  auto solid = stage->addChild(rect(0, 0, 30, 12, 0x806040));  // an opaque raster
  solid->setX(40);
  solid->setY(-3);
  solid->setAlpha(alpha);
  auto t = stage->addChild(label("花 Go", 0xA02020));
  t->setX(20.5);
  t->setY(30);
  t->setAlpha(alpha);

  std::vector<uint8_t> direct = bytesOf(renderer.render(*stage));
  // The target is itself half transparent, so the blending of the alpha channel is compared too,
  // not just colour over an opaque stage.
  rt::BitmapData clippedDirect(64, 48, true, 0x80FFFFFF);
  Rectangle clip(10, 8, 30, 20);
  clippedDirect.draw(*stage, rt::Matrix(), nullptr, &clip);

  // From here the same scene is drawn again through cairo. Nothing else may change between the two
  // halves, or the byte comparison would mean nothing.
  rt::render_detail::setDirectCompositing(false);
  std::vector<uint8_t> viaCairo = bytesOf(renderer.render(*stage));
  rt::BitmapData clippedCairo(64, 48, true, 0x80FFFFFF);
  clippedCairo.draw(*stage, rt::Matrix(), nullptr, &clip);

  EXPECT_EQ(direct, viaCairo);
  EXPECT_EQ(0, std::memcmp(clippedDirect.data(), clippedCairo.data(), 64 * 48 * 4));
}

INSTANTIATE_TEST_SUITE_P(Alphas, DirectCompositing,
                         ::testing::Values(1.0, 0.9999, 0.998, 0.75, 0.5, 0.25, 0.01, 0.002,
                                           0.00001),
                         [](const ::testing::TestParamInfo<double>& i) {
                           // Test names cannot hold a decimal point, so 0.75 becomes Alpha75000. A
                           // factor of 100 would be too small: 0.9999 and 0.998 would both become
                           // Alpha99, and names must be unique.
                           return "Alpha" + std::to_string(static_cast<int>(i.param * 100000));
                         });

}  // namespace
