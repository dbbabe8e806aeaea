/*
 * Compares the pre-rendered gauge frames and the cached background of BitmapDataMaster with their
 * source pictures, pixel by pixel. A frame has the full size of its source, with the part not yet
 * filled left transparent, and showsOnly turns that rule into one assertion. The GaugeTest cases
 * share one master built for the suite, so they only read its lists. The background and drawn-art
 * cases build their own, because asking for another pair changes the cache and one case needs its
 * own symbol library. The last case calls the static gaugeFrame directly to pin rounding and
 * clamping.
 */
#include <gtest/gtest.h>

#include <memory>

#include "frame/BitmapDataMaster.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Symbol.h"
#include "popup_assets.h"

namespace {

// Rows [y0, y1) and columns [x0, x1) equal the source; every other pixel is transparent.
::testing::AssertionResult showsOnly(const rt::BitmapData& frame, const rt::BitmapData& src, int x0,
                                     int x1, int y0, int y1) {
  // Sizes must agree first, since the loop reads both pictures at the same coordinates.
  if (frame.width() != src.width() || frame.height() != src.height())
    return ::testing::AssertionFailure() << "size differs";
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      // The bounds are half-open, so 0, 0, 0, 0 selects no pixel and demands a wholly transparent
      // frame.
      const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
      const uint32_t want = inside ? src.getPixel32(x, y) : 0;
      if (frame.getPixel32(x, y) != want)
        return ::testing::AssertionFailure()
               << "pixel " << x << "," << y << (inside ? " should match" : " should be empty");
    }
  return ::testing::AssertionSuccess();
}

class GaugeTest : public ::testing::Test {
 protected:
  // The assets are loaded first, because the master takes its source pictures from the symbols.
  static void SetUpTestSuite() {
    frametest::loadFrameAssets();
    master = new BitmapDataMaster();
  }
  static void TearDownTestSuite() {
    delete master;
    master = nullptr;
  }
  static std::shared_ptr<rt::BitmapData> src(const char* name) {
    return rt::symbols().bitmapData(name);
  }
  static BitmapDataMaster* master;
};
BitmapDataMaster* GaugeTest::master = nullptr;

TEST_F(GaugeTest, FrameCounts) {
  // Step 0 is the empty gauge and the last step the full one, so 100 steps need 101 frames, 80
  // need 81 and 20 need 21.
  EXPECT_EQ(master->suiryouBitDataVec_cash().size(), 101u);
  EXPECT_EQ(master->seichouBitDataVec_cash().size(), 81u);
  for (int lv = 1; lv <= 4; ++lv) EXPECT_EQ(master->wetBitDataVecs_cash(lv).size(), 21u);
  // Levels outside 1 to 4 give an empty list, so a caller must not index the result unchecked.
  for (int lv : {0, 5, -1}) EXPECT_TRUE(master->wetBitDataVecs_cash(lv).empty()) << lv;
}

TEST_F(GaugeTest, WaterFillsFromTheTopGrowthFromTheLeft) {
  auto water = src("WaterBitD");
  auto growth = src("SeichouMater");
  ASSERT_TRUE(water && growth);
  const auto& w = master->suiryouBitDataVec_cash();
  const auto& g = master->seichouBitDataVec_cash();
  const int H = water->height(), W = growth->width();
  EXPECT_TRUE(showsOnly(*w[0], *water, 0, 0, 0, 0));
  EXPECT_TRUE(showsOnly(*w[100], *water, 0, water->width(), 0, H));
  // Step 50 of 100 fills half the rows. H / 2 drops a fraction while the frames round to the
  // nearest pixel, so this expectation needs a picture of even height.
  EXPECT_TRUE(showsOnly(*w[50], *water, 0, water->width(), 0, H / 2));
  EXPECT_TRUE(showsOnly(*g[0], *growth, 0, 0, 0, 0));
  EXPECT_TRUE(showsOnly(*g[80], *growth, 0, W, 0, growth->height()));
  // Step 20 of 80 is a quarter of the width.
  EXPECT_TRUE(showsOnly(*g[20], *growth, 0, W / 4, 0, growth->height()));
}

TEST_F(GaugeTest, WetnessStepTenIsTheLowerHalfOfEachLevel) {
  for (int lv = 1; lv <= 4; ++lv) {
    auto pic = src(("WetGauge" + std::to_string(lv)).c_str());
    ASSERT_TRUE(pic);
    const auto& f = master->wetBitDataVecs_cash(lv);
    const int H = pic->height();
    // Wetness rises from the bottom: step 10 of 20 leaves the upper half empty and shows the rows
    // from H - H / 2 down.
    EXPECT_TRUE(showsOnly(*f[10], *pic, 0, pic->width(), H - H / 2, H)) << "level " << lv;
    EXPECT_TRUE(showsOnly(*f[20], *pic, 0, pic->width(), 0, H)) << "level " << lv;
    EXPECT_TRUE(showsOnly(*f[0], *pic, 0, 0, 0, 0)) << "level " << lv;
  }
  EXPECT_NE(master->wetBitDataVecs_cash(1)[20]->getPixel32(18, 10),
            master->wetBitDataVecs_cash(4)[20]->getPixel32(18, 10))
      << "each level from its own picture";
}

TEST_F(GaugeTest, StepsGrowMonotonically) {
  const auto& w = master->suiryouBitDataVec_cash();
  // Counts the non-transparent rows in the middle column. One column is enough because water fills
  // whole rows at a time.
  auto filledRows = [](const rt::BitmapData& b) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y) n += b.getPixel32(b.width() / 2, y) != 0;
    return n;
  };
  int last = -1;
  for (const auto& f : w) {
    const int n = filledRows(*f);
    // Equal counts are allowed, since a picture with fewer than 100 rows must repeat a row count
    // between some steps.
    EXPECT_GE(n, last);
    last = n;
  }
}

TEST_F(GaugeTest, DigitsAreOneSharedList) {
  const auto& a = master->numMiniBitmapdata_cash();
  const auto& b = master->numMiniBitmapdata_cash();
  // Comparing addresses shows that both calls return the same list object, not two equal copies.
  EXPECT_EQ(&a, &b);
  ASSERT_EQ(a.size(), 10u);
  EXPECT_EQ(a[3], b[3]);
  EXPECT_EQ(a[7]->width(), src("NumMiniBitD7")->width());
}

TEST(GaugeBackgroundTest, CacheHoldsOnePair) {
  frametest::loadFrameAssets();
  BitmapDataMaster m;
  auto first = m.getBackgroundBitmapdata_cash(1, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(m.getBackgroundBitmapdata_cash(1, 1), first) << "prepared at construction";
  auto a = m.getBackgroundBitmapdata_cash(2, 3);
  ASSERT_TRUE(a);
  EXPECT_EQ(m.getBackgroundBitmapdata_cash(2, 3), a);
  auto b = m.getBackgroundBitmapdata_cash(1, 1);
  // Asking for 2, 3 replaced the single cached pair, so 1, 1 has to be built again as a new
  // object.
  EXPECT_NE(b, first) << "made anew once another pair was asked for";
  auto c = m.getBackgroundBitmapdata_cash(2, 3);
  EXPECT_NE(c, a);
  // The rebuilt picture is another object with the same content at this pixel. Reading through a
  // after its pair left the cache also requires the result to stay valid for its holder.
  EXPECT_EQ(c->getPixel32(320, 600), a->getPixel32(320, 600));
  EXPECT_NE(b->getPixel32(320, 600), c->getPixel32(320, 600)) << "kinds differ";
}

TEST(GaugeBackgroundTest, EveryKindAndSkinExistsAndUnknownPairsGiveNothing) {
  frametest::loadFrameAssets();
  BitmapDataMaster m;
  for (int k = 1; k <= 5; ++k)
    for (int s = 1; s <= 3; ++s) {
      auto bd = m.getBackgroundBitmapdata_cash(k, s);
      ASSERT_TRUE(bd) << k << "_" << s;
      EXPECT_EQ(bd->width(), 640);
      EXPECT_EQ(bd->height(), 1120);
    }
  // The loop ended on 5, 3, so this pair is the cached one when the three unknown pairs below are
  // tried.
  auto kept = m.getBackgroundBitmapdata_cash(5, 3);
  EXPECT_FALSE(m.getBackgroundBitmapdata_cash(0, 1));
  EXPECT_FALSE(m.getBackgroundBitmapdata_cash(6, 1));
  EXPECT_FALSE(m.getBackgroundBitmapdata_cash(1, 4));
  EXPECT_EQ(m.getBackgroundBitmapdata_cash(5, 3), kept) << "a bad pair leaves the cache alone";
}

TEST(GaugeDrawnArtTest, VectorArtIsDrawnOnceAndMissingArtGivesEmptyFrames) {
  frametest::loadFrameAssets();
  // The library holds WaterBitD alone, as a vector shape instead of a bitmap. It is declared
  // before the master that receives its address, so it is destroyed after it.
  rt::SymbolLibrary lib;
  auto err = rt::loadAssetJson(R"({"symbols": {"WaterBitD": {"type": "shape",
      "draw": [{"rect": [0, 0, 40, 100], "fill": "#2040c0"}]}}})",
                               "drawn water", lib);
  ASSERT_FALSE(err) << err->text();
  BitmapDataMaster m(&lib);
  const auto& w = m.suiryouBitDataVec_cash();
  ASSERT_EQ(w.size(), 101u);
  ASSERT_EQ(w[100]->width(), 40);
  ASSERT_EQ(w[100]->height(), 100);
  EXPECT_EQ(w[100]->getPixel32(20, 90), 0xFF2040C0u);
  // Half of 100 rows are filled, rows 0 to 49: row 40 has the fill colour and row 60 is empty.
  EXPECT_EQ(w[50]->getPixel32(20, 40), 0xFF2040C0u);
  EXPECT_EQ(w[50]->getPixel32(20, 60), 0u);
  ASSERT_EQ(m.seichouBitDataVec_cash().size(), 81u) << "art that is missing still gives frames";
  // Step 80 would be the full gauge, yet without source art even that frame is transparent.
  EXPECT_EQ(m.seichouBitDataVec_cash()[80]->getPixel32(0, 0), 0u);
  EXPECT_FALSE(m.getBackgroundBitmapdata_cash(1, 1));
}

TEST(GaugeRuleTest, FractionalEdgesRoundToTheNearestPixel) {
  rt::BitmapData pic(10, 7, true, 0xFF112233);
  auto f = BitmapDataMaster::gaugeFrame(pic, BitmapDataMaster::Part::Top, 1, 2);  // 3.5 rows
  int rows = 0;
  for (int y = 0; y < 7; ++y) rows += f->getPixel32(0, y) != 0;
  // 7 * 1 / 2 is 3.5 and rounds up to 4 rows, where truncation would give 3.
  EXPECT_EQ(rows, 4);
  auto none = BitmapDataMaster::gaugeFrame(pic, BitmapDataMaster::Part::Bottom, 0, 20);
  // Row 6 is the last row and the first to fill from the bottom, so at step 0 it must still be
  // empty.
  EXPECT_EQ(none->getPixel32(0, 6), 0u);
  auto over = BitmapDataMaster::gaugeFrame(pic, BitmapDataMaster::Part::Left, 30, 20);
  // 30 of 20 steps would reach column 15 of a picture 10 wide. The step is limited to the full
  // picture, so the far corner is filled.
  EXPECT_EQ(over->getPixel32(9, 6), 0xFF112233u) << "steps beyond n show the whole picture";
}

}  // namespace
